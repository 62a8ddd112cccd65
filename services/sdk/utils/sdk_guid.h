// New random identifiers in the standard GUID text form (version 4: 122 random bits).
//   std::string id = SdkGuid::NewGuid();   // "3f2b8c1e-7a4d-4e21-9b0f-5c6d7e8f9a0b"
#pragma once

#include <string>

class SdkGuid {
public:
    /// A fresh identifier: 32 lower-case hex digits in groups of 8-4-4-4-12, from the system's random source.
    static std::string NewGuid();
};
