// The UDL-4 EEPROM writer on a printer port, with a radio whose 24C16 keeps
// its memory in an image file.
//
// Data register: D0 pulls SCL low, D1 pulls SDA low (open collector, so a 1
// pulls the line low and a 0 lets the pull-up raise it), D2 is the XWR line,
// D3 the radio's power. Status bit 7 reads SDA as the bus carries it,
// the EEPROM's answers included. The EEPROM is on the bus only while the
// power line and XWR are on, and only while the port is claimed.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/parport/parport.h"
#include "platform/sim/bus_front.h"
#include "platform/sim/bus_timing.h"
#include "platform/sim/eeprom_24c16.h"
#include "platform/sim/radio_image.h"
#include "platform/sim/vcd_trace.h"

namespace pc::sim {

struct WriterOptions {
    std::string image_path;
    // The radios connected after that one, in turn: at each next_radio the
    // writer takes the next image, and after the last it has no radio.
    // Empty: the one image stays for every radio.
    std::vector<std::string> next_images;
    int blank_channels = 200;   // the capacity of a radio made for a missing image
    bool radio = true;          // false: the writer has no radio plugged in
    bool check_timing = false;  // the real clock only
    // How long each write cycle takes, as the 24C16 data sheets give it.
    std::uint64_t write_cycle_min_ns = 3'000'000;
    std::uint64_t write_cycle_max_ns = 5'000'000;
};

// Faults for tests. Bytes are numbered from 1 since the writer was made, each
// direction on its own (see bytes_received and bytes_sent).
struct Faults {
    std::set<std::uint64_t> refuse_received;  // left unacknowledged (and a data byte not stored)
    std::set<std::uint64_t> corrupt_sent;     // go out inverted
    // The radio comes off once bits_clocked() reaches this (8 data bits and
    // the acknowledge make a byte) and stays off.
    std::optional<std::uint64_t> disconnect_at_bits;
    // What the SDA sense (status bit 7) reads: the bus, or a broken writer's
    // fixed level, or the floating input of a port with no writer on it.
    enum class Sense { bus, stuck_low, stuck_high, floating };
    Sense sense = Sense::bus;
};

class Writer : public PrinterPort, private BusTarget {
public:
    explicit Writer(WriterOptions options);
    ~Writer() override;

    std::string claim() override;
    void release() override;
    std::string radio_name() const override;
    void next_radio() override;

    // The trace gets this writer's lines in scope `scope`.
    void trace_to(std::shared_ptr<VcdTrace> trace, int scope);

    Faults faults;
    std::uint64_t bytes_received() const { return received_; }
    std::uint64_t bytes_sent() const { return sent_; }
    std::uint64_t bits_clocked() const { return front_.bits; }
    bool eeprom_on_bus() const { return on_bus_; }
    // The EEPROM as the radio holds it now.
    const Image& memory() const { return eeprom_.memory; }
    const BusTiming& timing() const { return timing_; }
    const WriterOptions& options() const { return options_; }

protected:
    std::uint8_t read_register(int offset) override;
    void write_register(int offset, std::uint8_t value) override;

private:
    void bus_start() override;
    void bus_stop() override;
    bool bus_select(std::uint8_t device_byte) override;
    bool bus_receive(std::uint8_t byte) override;
    std::uint8_t bus_send() override;

    std::uint64_t now() const;
    bool scl_level() const;
    bool sda_level() const;
    // SDA as status bit 7 reports it, the sense fault applied.
    bool sensed_sda();
    // After every change: the EEPROM's view, the timing check and the trace.
    void lines_changed(std::uint8_t old_data, bool old_scl, bool old_sda);
    void set_on_bus(bool on);
    // Into the trace: the data lines whose bits are set in `changed`, and the bus levels asked for.
    void trace_lines(std::uint8_t changed, bool scl_changed, bool sda_changed);

    WriterOptions options_;
    std::uint8_t data_ = 0;  // the data register as last written
    Eeprom24c16 eeprom_;
    BusFront front_;
    BusTiming timing_;
    ImageFile image_;
    std::size_t next_image_ = 0;  // in options_.next_images
    bool claimed_ = false;
    bool unplugged_ = false;  // the disconnect fault took the radio off
    bool on_bus_ = false;
    bool powered_ = false;
    std::uint64_t received_ = 0, sent_ = 0;
    std::uint32_t float_draw_ = 1;  // the floating sense's sequence
    std::string image_error_;       // a failed image write: the radio is off until the next claim reports it
    std::shared_ptr<VcdTrace> trace_;
    int scope_ = 0;
};

}  // namespace pc::sim
