/*
 * Fills sixteen bytes from libsodium's random source, stamps the version and variant bits over
 * them and prints them as hex.
 */
#include "services/sdk/utils/sdk_guid.h"

#include <fmt/format.h>
#include <sodium.h>

#include <cstdint>

std::string SdkGuid::NewGuid() {
    static const bool ready = sodium_init() >= 0;
    (void)ready;
    uint8_t b[16];
    randombytes_buf(b, sizeof b);
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    // The low six bits stay random, so the fourth group starts with 8, 9, a or b.
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // the standard variant
    return fmt::format(
        "{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}", b[0],
        b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}
