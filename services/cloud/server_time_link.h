// Connects the time service's server-time request to the cloud-function client: the request is posted to
// the function's configured endpoint and its one outcome handed back to the time service.
//   LinkServerTime();   // once per start-up (TokenManager::Init does it); undone by the engine's reset
#pragma once

/// Installs the client as the time service's server-time requester.
void LinkServerTime();
