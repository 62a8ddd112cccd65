// The debug panel's tool groups and item list, laid out in code beside their components.
#pragma once

class Debugger;
namespace engine {
class GameObject;
}

namespace debug {

/// Builds the four tool groups (children of `groups` named by their tab keys) with their buttons.
void BuildToolGroups(Debugger& debugger, engine::GameObject& groups);
/// Builds the item grant list into `list` (its buttons are made when it opens).
void BuildItemList(Debugger& debugger, engine::GameObject& list);

}  // namespace debug
