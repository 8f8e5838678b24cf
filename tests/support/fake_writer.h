// A simulated UDL-4 writer with a radio on a printer port of the fake PC, its
// image file in a folder of its own. Boot the fake PC first: the writer goes
// onto the port bus and its base address into the BIOS data area.
//
// The radio code claims the port (pc::claim_printer_port) at the start of a
// command, which loads the image, and releases it at the end. Every byte the
// radio stores is in the file at once. The image starts as a blank radio;
// a wrong check byte in the image is refused at the claim, so to test
// "The Unit is Not Responding" use no_radio() or corrupt_sent().
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/sim/writer.h"
#include "tests/support/temp_dir.h"

namespace fake {

class RadioWriter {
public:
    explicit RadioWriter(int lpt = 1, int channels = 200);
    ~RadioWriter();  // the port is left without a writer
    RadioWriter(const RadioWriter&) = delete;
    RadioWriter& operator=(const RadioWriter&) = delete;

    pc::sim::Writer& writer() { return *writer_; }
    std::uint16_t base() const { return writer_->base; }
    const std::string& image_path() const { return path_; }
    // Between a claim of the port that succeeded and its release.
    bool claimed() const;

    // The image file as it is now, or a part of it.
    std::vector<std::uint8_t> image() const;
    std::vector<std::uint8_t> bytes(std::uint16_t address, std::size_t count) const;
    // Changes the image file before a command loads it.
    void poke(std::uint16_t address, std::initializer_list<std::uint8_t> bytes);

    // The writer stays, the radio is unplugged: nothing answers on the bus.
    void no_radio();
    // The writer holds these radios after its own, each connected in turn by
    // the port's next_radio.
    void then_radios(const std::vector<std::string>& images);
    // Faults, counted from now: the n-th byte the radio receives (device
    // bytes, word addresses and data alike) is not acknowledged; the n-th byte
    // it sends goes out inverted; the radio comes off the bus after `bytes`
    // whole bytes (acknowledge included) and `bits` more bits.
    void refuse_received(std::uint64_t n);
    void corrupt_sent(std::uint64_t n);
    void disconnect_after(std::uint64_t bytes, std::uint64_t bits = 0);

    // The bus as it carries SCL and SDA (the radio's answers included),
    // decoded since the writer was made or last cleared: S and P for START
    // and STOP, each byte in hex, then a or n for its ninth clock (SDA low:
    // acknowledged, high: not), as in "S A0 a 30 a S A1 a 84 a P".
    const std::string& bus_events() const;
    void clear_bus_events();
    // Called at each STOP in that record, once the P is in it.
    std::function<void()> at_stop;

private:
    void install(pc::sim::WriterOptions options);

    TempDir dir_;
    int lpt_;
    std::string path_;
    pc::sim::Writer* writer_ = nullptr;
    class Probe;
    Probe* probe_ = nullptr;
};

}  // namespace fake
