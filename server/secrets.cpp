/*
 * Draws random bytes from the system and hashes text with SHA-256, giving both as lower-case hex.
 * A secret is checked by hashing it and comparing the digests, so the secret itself need not be
 * kept.
 */
#include "server/secrets.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace volpara::server {

namespace {

std::string hex(const unsigned char* data, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * size);
    for (std::size_t i = 0; i < size; ++i) {
        // High half first: the byte 0xa7 becomes a7.
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

}  // namespace

std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    std::size_t filled = 0;
    while (filled < bytes) {
        // getrandom may return fewer bytes than asked or be interrupted by a signal, so each turn
        // asks for the rest.
        const ssize_t n = getrandom(buffer.data() + filled, bytes - filled, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("the system gives no random bytes");
        filled += static_cast<std::size_t>(n);
    }
    return hex(buffer.data(), bytes);
}

std::string secretHash(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return hex(digest, sizeof digest);
}

bool secretMatches(std::string_view secret, std::string_view storedHash) {
    const std::string hash = secretHash(secret);
    // Both are hex digests of the same length; a stored hash of another length is no match.
    if (storedHash.size() != hash.size()) return false;
    // Reads hash.size() bytes from both sides, hence the length check first.
    return CRYPTO_memcmp(hash.data(), storedHash.data(), hash.size()) == 0;
}

}  // namespace volpara::server
