/*
 * Wraps an OpenSSL digest context so SHA-256 can be fed in pieces and read once as lowercase hex.
 * Every step folds its result into ok_, so any failure makes finish answer nothing: a context that
 * could not be allocated, or an init, copy, update or final that did not return 1. A moved-from or
 * finished object is left not ok.
 */
#include "engines/Sha256.h"

#include <openssl/evp.h>

#include <array>
#include <utility>

namespace tolvex {

namespace {

// The method is fetched once and kept for the whole run. If the fetch finds no provider, the
// built-in EVP_sha256 is used instead.
const EVP_MD* method() {
  // Fetched once: an implicit fetch on every digest costs more than hashing a small file.
  static const EVP_MD* md = [] {
    const EVP_MD* fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return fetched ? fetched : EVP_sha256();
  }();
  return md;
}

}  // namespace

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
  ok_ = context_ && EVP_DigestInit_ex(context_, method(), nullptr) == 1;
}

Sha256::Sha256(const Sha256& other) : context_(EVP_MD_CTX_new()) {
  // A failed source stays failed in the copy. The copy owns a fresh context, so later updates to
  // either never reach the other.
  ok_ = other.ok_ && context_ && EVP_MD_CTX_copy_ex(context_, other.context_) == 1;
}

Sha256::Sha256(Sha256&& other) noexcept
    : context_(std::exchange(other.context_, nullptr)), ok_(std::exchange(other.ok_, false)) {}

Sha256& Sha256::operator=(Sha256&& other) noexcept {
  if (this != &other) {
    EVP_MD_CTX_free(context_);
    context_ = std::exchange(other.context_, nullptr);
    ok_ = std::exchange(other.ok_, false);
  }
  return *this;
}

Sha256::~Sha256() { EVP_MD_CTX_free(context_); }

void Sha256::update(const char* bytes, size_t length) {
  ok_ = ok_ && EVP_DigestUpdate(context_, bytes, length) == 1;
}

std::optional<std::string> Sha256::finish() {
  std::array<unsigned char, 32> digest{};
  unsigned int length = 0;
  // Both the library's success and a full 32-byte result are needed before any hex is produced.
  ok_ = ok_ && EVP_DigestFinal_ex(context_, digest.data(), &length) == 1 && length == digest.size();
  if (!ok_) return std::nullopt;
  // Clearing ok_ makes a second finish, or an update after finish, answer nothing rather than
  // touch a finalised context.
  ok_ = false;
  static const char kDigits[] = "0123456789abcdef";
  std::string text(2 * digest.size(), '0');
  for (size_t i = 0; i < digest.size(); ++i) {
    // Each byte becomes two digits, high nibble first: 0xA7 gives a7.
    text[2 * i] = kDigits[digest[i] >> 4];
    text[2 * i + 1] = kDigits[digest[i] & 15];
  }
  return text;
}

}  // namespace tolvex
