#pragma once
// A running SHA-256 digest (OpenSSL's, which uses the processor's SHA instructions where it has them).
#include <cstddef>
#include <optional>
#include <string>

struct evp_md_ctx_st;

namespace tolvex {

class Sha256 {
 public:
  Sha256();
  // A copy carries on from the same bytes: what two files share so far is digested once.
  Sha256(const Sha256& other);
  Sha256(Sha256&& other) noexcept;
  Sha256& operator=(const Sha256&) = delete;
  Sha256& operator=(Sha256&& other) noexcept;
  ~Sha256();

  void update(const char* bytes, size_t length);
  // The digest of everything given, as 64 lowercase hex digits; none when the library failed at any
  // step (a partial digest is never a file's digest). Ends the digest.
  std::optional<std::string> finish();

 private:
  evp_md_ctx_st* context_ = nullptr;
  bool ok_ = false;
};

}  // namespace tolvex
