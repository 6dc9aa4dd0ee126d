/*
 * Times AMF3 encoding, decoding and the two in a row, on one record of 100 members left at their
 * default values. The benchmarks share a single class registry, built on first use, which links
 * the record type to a class name. Records, encoders and decoders are set up before the timed
 * loop, so the loop holds just the encode and decode calls and the release of their results. The
 * decode benchmark takes its input from the encoder, so a change to the encoded form can shift its
 * time too.
 */
#include <benchmark/benchmark.h>

#include "platform/amf3/Decoder.h"
#include "platform/amf3/Encoder.h"
#include "platform/amf3/Fields.h"

namespace tessilon::platform::amf3 {
namespace {

/// A record of 100 stored members: 40 integers, 30 doubles, 20 texts, 10 Booleans.
struct WideRecord : mvc::Record {
  // The counts rise in steps of 37, up to 39 * 37 = 1443. AMF3 writes integers in a variable
  // length, one byte up to 127 and two up to 16383, so count0 to count3 (0 to 111) are the short
  // case and the rest, from 148 on, the longer one.
  int count0 = 0;
  int count1 = 37;
  int count2 = 74;
  int count3 = 111;
  int count4 = 148;
  int count5 = 185;
  int count6 = 222;
  int count7 = 259;
  int count8 = 296;
  int count9 = 333;
  int count10 = 370;
  int count11 = 407;
  int count12 = 444;
  int count13 = 481;
  int count14 = 518;
  int count15 = 555;
  int count16 = 592;
  int count17 = 629;
  int count18 = 666;
  int count19 = 703;
  int count20 = 740;
  int count21 = 777;
  int count22 = 814;
  int count23 = 851;
  int count24 = 888;
  int count25 = 925;
  int count26 = 962;
  int count27 = 999;
  int count28 = 1036;
  int count29 = 1073;
  int count30 = 1110;
  int count31 = 1147;
  int count32 = 1184;
  int count33 = 1221;
  int count34 = 1258;
  int count35 = 1295;
  int count36 = 1332;
  int count37 = 1369;
  int count38 = 1406;
  int count39 = 1443;
  // The added quarter means that none of these is a whole number, so they cannot pass for
  // integers, and it is exact in binary.
  double ratio0 = 0.25;
  double ratio1 = 1.25;
  double ratio2 = 2.25;
  double ratio3 = 3.25;
  double ratio4 = 4.25;
  double ratio5 = 5.25;
  double ratio6 = 6.25;
  double ratio7 = 7.25;
  double ratio8 = 8.25;
  double ratio9 = 9.25;
  double ratio10 = 10.25;
  double ratio11 = 11.25;
  double ratio12 = 12.25;
  double ratio13 = 13.25;
  double ratio14 = 14.25;
  double ratio15 = 15.25;
  double ratio16 = 16.25;
  double ratio17 = 17.25;
  double ratio18 = 18.25;
  double ratio19 = 19.25;
  double ratio20 = 20.25;
  double ratio21 = 21.25;
  double ratio22 = 22.25;
  double ratio23 = 23.25;
  double ratio24 = 24.25;
  double ratio25 = 25.25;
  double ratio26 = 26.25;
  double ratio27 = 27.25;
  double ratio28 = 28.25;
  double ratio29 = 29.25;
  // The texts all differ. AMF3 can replace a repeated string with a short reference to its first
  // use, so equal labels would make the record smaller and the work lighter.
  std::string label0 = "label text 0";
  std::string label1 = "label text 1";
  std::string label2 = "label text 2";
  std::string label3 = "label text 3";
  std::string label4 = "label text 4";
  std::string label5 = "label text 5";
  std::string label6 = "label text 6";
  std::string label7 = "label text 7";
  std::string label8 = "label text 8";
  std::string label9 = "label text 9";
  std::string label10 = "label text 10";
  std::string label11 = "label text 11";
  std::string label12 = "label text 12";
  std::string label13 = "label text 13";
  std::string label14 = "label text 14";
  std::string label15 = "label text 15";
  std::string label16 = "label text 16";
  std::string label17 = "label text 17";
  std::string label18 = "label text 18";
  std::string label19 = "label text 19";
  // The flags alternate, five of each value; AMF3 has separate markers for false and true.
  bool flag0 = false;
  bool flag1 = true;
  bool flag2 = false;
  bool flag3 = true;
  bool flag4 = false;
  bool flag5 = true;
  bool flag6 = false;
  bool flag7 = true;
  bool flag8 = false;
  bool flag9 = true;
  // Hands the visitor each member under its own name, in the order of declaration. A member added
  // above needs a line here too, or the visitor never sees it. The 100 in the benchmark names
  // counts these calls.
  void describe(Fields& f) {
    f("count0", count0);
    f("count1", count1);
    f("count2", count2);
    f("count3", count3);
    f("count4", count4);
    f("count5", count5);
    f("count6", count6);
    f("count7", count7);
    f("count8", count8);
    f("count9", count9);
    f("count10", count10);
    f("count11", count11);
    f("count12", count12);
    f("count13", count13);
    f("count14", count14);
    f("count15", count15);
    f("count16", count16);
    f("count17", count17);
    f("count18", count18);
    f("count19", count19);
    f("count20", count20);
    f("count21", count21);
    f("count22", count22);
    f("count23", count23);
    f("count24", count24);
    f("count25", count25);
    f("count26", count26);
    f("count27", count27);
    f("count28", count28);
    f("count29", count29);
    f("count30", count30);
    f("count31", count31);
    f("count32", count32);
    f("count33", count33);
    f("count34", count34);
    f("count35", count35);
    f("count36", count36);
    f("count37", count37);
    f("count38", count38);
    f("count39", count39);
    f("ratio0", ratio0);
    f("ratio1", ratio1);
    f("ratio2", ratio2);
    f("ratio3", ratio3);
    f("ratio4", ratio4);
    f("ratio5", ratio5);
    f("ratio6", ratio6);
    f("ratio7", ratio7);
    f("ratio8", ratio8);
    f("ratio9", ratio9);
    f("ratio10", ratio10);
    f("ratio11", ratio11);
    f("ratio12", ratio12);
    f("ratio13", ratio13);
    f("ratio14", ratio14);
    f("ratio15", ratio15);
    f("ratio16", ratio16);
    f("ratio17", ratio17);
    f("ratio18", ratio18);
    f("ratio19", ratio19);
    f("ratio20", ratio20);
    f("ratio21", ratio21);
    f("ratio22", ratio22);
    f("ratio23", ratio23);
    f("ratio24", ratio24);
    f("ratio25", ratio25);
    f("ratio26", ratio26);
    f("ratio27", ratio27);
    f("ratio28", ratio28);
    f("ratio29", ratio29);
    f("label0", label0);
    f("label1", label1);
    f("label2", label2);
    f("label3", label3);
    f("label4", label4);
    f("label5", label5);
    f("label6", label6);
    f("label7", label7);
    f("label8", label8);
    f("label9", label9);
    f("label10", label10);
    f("label11", label11);
    f("label12", label12);
    f("label13", label13);
    f("label14", label14);
    f("label15", label15);
    f("label16", label16);
    f("label17", label17);
    f("label18", label18);
    f("label19", label19);
    f("flag0", flag0);
    f("flag1", flag1);
    f("flag2", flag2);
    f("flag3", flag3);
    f("flag4", flag4);
    f("flag5", flag5);
    f("flag6", flag6);
    f("flag7", flag7);
    f("flag8", flag8);
    f("flag9", flag9);
  }
};

const ClassRegistry& registry() {
  // The lambda runs once, on the first call, and the language guards that step between threads.
  // The object then lives until the program ends, so references to it outlast each encoder and
  // decoder here.
  static ClassRegistry instance = [] {
    ClassRegistry r;
    r.registerClass<WideRecord>("bench.WideRecord");
    return r;
  }();
  return instance;
}

void BM_Amf3EncodeRecord100(benchmark::State& state) {
  // The record is made once and encoded again in each pass, so building its 20 strings is not
  // timed.
  auto record = std::make_shared<WideRecord>();
  Encoder encoder(registry());
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = encoder.encode(record);
    // Overwritten in each pass, so the counter below shows the size of one encoded record, not a
    // sum over the passes.
    size = bytes->size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_Amf3EncodeRecord100);

void BM_Amf3DecodeRecord100(benchmark::State& state) {
  // The input is encoded once, outside the timing. It is kept in a local of its own because the
  // temporary encoder and its result are gone at the end of this statement.
  Bytes bytes = *Encoder(registry()).encode(std::make_shared<WideRecord>());
  Decoder decoder(registry());
  for (auto _ : state) {
    auto value = decoder.decode(bytes);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_Amf3DecodeRecord100);

void BM_Amf3RoundTripRecord100(benchmark::State& state) {
  auto record = std::make_shared<WideRecord>();
  Encoder encoder(registry());
  Decoder decoder(registry());
  for (auto _ : state) {
    // The encoded bytes are a temporary that lives until the end of the full expression, so they
    // are still there while the decoder reads them.
    auto value = decoder.decode(*encoder.encode(record));
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_Amf3RoundTripRecord100);

}  // namespace
}  // namespace tessilon::platform::amf3
