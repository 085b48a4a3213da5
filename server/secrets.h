#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace volpara::server {

// `bytes` random bytes from the operating system as lower-case hex; throws std::runtime_error
// when the system has none to give.
std::string randomHex(std::size_t bytes);

// The SHA-256 of `text` as lower-case hex: what the database keeps in place of a secret.
std::string secretHash(std::string_view text);

// Whether the secret's hash is `storedHash`, in time that does not depend on where they differ.
bool secretMatches(std::string_view secret, std::string_view storedHash);

}  // namespace volpara::server
