/*
 * Logs the replacement warning with a readable type name, falling back to the raw type name when
 * demangling fails.
 */
#include "core/base/singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace singleton_detail {

void WarnSecondInstance(const std::type_info& type, const engine::Component& previous) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates this buffer with malloc; `name` already holds a copy.
    std::free(demangled);
    engine::Log::Warning("a second {} was created while the one on '{}' still lives; the new one replaces it", name,
                         previous.name());
}

}  // namespace singleton_detail
