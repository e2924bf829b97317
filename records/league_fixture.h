#pragma once

#include <sodium.h>

#include <string>
#include <string_view>

#include "records/league_packet.h"

namespace records {

// A key made from a seed of 32 equal bytes, the same on every run.
inline SecretKey SeededKey(unsigned char seed_byte) {
  if (sodium_init() < 0) return {};
  unsigned char seed[crypto_sign_SEEDBYTES];
  for (unsigned char& b : seed) b = seed_byte;
  PublicKey pk;
  SecretKey sk;
  crypto_sign_seed_keypair(pk.data(), sk.data(), seed);
  return sk;
}

// `body` (whole lines) with a signature line by `key`, made here with
// libsodium itself rather than by the writer under test.
inline std::string SignedWith(std::string_view body, const SecretKey& key) {
  unsigned char signature[crypto_sign_BYTES];
  crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(body.data()), body.size(),
                       key.data());
  return std::string(body) + "signature\t" + Hex(signature, sizeof signature) + "\n";
}

}  // namespace records
