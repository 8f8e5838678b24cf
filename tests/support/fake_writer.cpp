#include "tests/support/fake_writer.h"

#include <algorithm>
#include <memory>

#include "platform/parport.h"

namespace fake {

RadioWriter::RadioWriter(int lpt, int channels) : lpt_(lpt), path_(dir_.path() + "/radio.bin")
{
    pc::sim::Image blank = pc::sim::blank_radio(channels);
    dir_.write("radio.bin", std::string(blank.begin(), blank.end()));
    pc::sim::WriterOptions options;
    options.image_path = path_;
    options.blank_channels = channels;
    install(options);
}

RadioWriter::~RadioWriter()
{
    pc::install_printer_port(lpt_, 0, nullptr);
}

void RadioWriter::install(pc::sim::WriterOptions options)
{
    auto writer = std::make_unique<pc::sim::Writer>(std::move(options));
    writer_ = writer.get();
    pc::install_printer_port(lpt_, pc::standard_printer_base(lpt_), std::move(writer));
}

std::vector<std::uint8_t> RadioWriter::image() const
{
    std::string file = dir_.read("radio.bin");
    return {file.begin(), file.end()};
}

std::vector<std::uint8_t> RadioWriter::bytes(std::uint16_t address, std::size_t count) const
{
    std::vector<std::uint8_t> all = image();
    if (address >= all.size())
        return {};
    auto first = all.begin() + address;
    return {first, first + std::min(count, all.size() - address)};
}

void RadioWriter::poke(std::uint16_t address, std::initializer_list<std::uint8_t> bytes)
{
    std::vector<std::uint8_t> all = image();
    if (all.size() < address + bytes.size())
        all.resize(address + bytes.size());
    std::copy(bytes.begin(), bytes.end(), all.begin() + address);
    dir_.write("radio.bin", std::string(all.begin(), all.end()));
}

void RadioWriter::no_radio()
{
    pc::sim::WriterOptions options = writer_->options();
    options.radio = false;
    install(options);
}

void RadioWriter::refuse_received(std::uint64_t n)
{
    writer_->faults.refuse_received.insert(writer_->bytes_received() + n);
}

void RadioWriter::corrupt_sent(std::uint64_t n)
{
    writer_->faults.corrupt_sent.insert(writer_->bytes_sent() + n);
}

void RadioWriter::disconnect_after(std::uint64_t bytes, std::uint64_t bits)
{
    writer_->faults.disconnect_at_bits = writer_->bits_clocked() + 9 * bytes + bits;
}

}  // namespace fake
