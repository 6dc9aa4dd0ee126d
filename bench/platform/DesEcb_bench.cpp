/*
 * Times a round trip of 4 KiB through DES in ECB mode and another through Base64, each reported as
 * a byte rate.
 */
#include <benchmark/benchmark.h>

#include "platform/crypto/Base64.h"
#include "platform/crypto/DesEcb.h"

namespace tessilon::platform::crypto {
namespace {

void BM_DesEcbRoundTrip4KiB(benchmark::State& state) {
  const DesEcb cipher(*DesEcb::keyFromText("12345678"));
  Bytes plain(4096);
  // The cast keeps the low eight bits: i = 9 gives 279, stored as 23. The pattern repeats after
  // 256 bytes.
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 31);
  for (auto _ : state) {
    auto back = cipher.decrypt(cipher.encrypt(plain));
    benchmark::DoNotOptimize(back);
  }
  // Counts the 4096 bytes once per pass, although each is both encrypted and decrypted.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_DesEcbRoundTrip4KiB);

void BM_Base64RoundTrip4KiB(benchmark::State& state) {
  Bytes bytes(4096, 0x5A);
  for (auto _ : state) {
    auto back = Base64::decode(Base64::encode(bytes));
    benchmark::DoNotOptimize(back);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_Base64RoundTrip4KiB);

}  // namespace
}  // namespace tessilon::platform::crypto
