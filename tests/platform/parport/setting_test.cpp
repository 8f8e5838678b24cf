/*
 * Checks how the text of a CHANPROG_LPTn variable becomes a port setting and how its messages are
 * fitted to the screen. pc::port_setting sorts the text into no port, a simulated radio writer, a
 * device or a refusal, and the tables compare the fields it fills in. The later tests cover the
 * wording of refusals, the device taken when the variable is unset, and the shortening done by
 * pc::path_message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/parport/parport.h"
#include "platform/parport/setting.h"
#include "tests/support/temp_dir.h"

namespace {

using Kind = pc::PortSetting::Kind;

TEST(ParportSetting, Values)
{
    struct Case {
        const char* value;
        Kind kind;
        std::string path;
        int channels;
    };
    // Channels stays at 200 when the option is absent and also when the setting is refused. The
    // count must match as text, so 050 is refused although its number is 50. The prefix is matched
    // by letter case, which makes "Sim:x" a device path. Paths to a USB printer are recognised
    // even when written with "/./", and a refusal of that kind keeps its path.
    const Case cases[] = {
        {"", Kind::none, "", 200},
        {"none", Kind::none, "", 200},
        {"sim:", Kind::sim, "", 200},
        {"sim:/tmp/r.bin", Kind::sim, "/tmp/r.bin", 200},
        {"sim:/tmp/r.bin,channels=10", Kind::sim, "/tmp/r.bin", 10},
        {"sim:,channels=50", Kind::sim, "", 50},
        {"sim:a,b.bin,channels=200", Kind::sim, "a,b.bin", 200},
        {"sim:r.bin,channels=", Kind::bad, "", 200},
        {"sim:r.bin,channels=30", Kind::bad, "", 200},
        {"sim:r.bin,channels=050", Kind::bad, "", 200},
        {"/dev/parport0", Kind::device, "/dev/parport0", 200},
        {"/dev/parport7", Kind::device, "/dev/parport7", 200},
        {"Sim:x", Kind::device, "Sim:x", 200},
        {"/dev/usb/lp0", Kind::bad, "/dev/usb/lp0", 200},
        {"/dev/usb/lp12", Kind::bad, "/dev/usb/lp12", 200},
        {"/dev/./usb/lp1", Kind::bad, "/dev/./usb/lp1", 200},
        {"/dev/usb/hiddev0", Kind::device, "/dev/usb/hiddev0", 200},
    };
    for (const Case& c : cases) {
        pc::PortSetting s = pc::port_setting(2, c.value);
        EXPECT_EQ(s.kind, c.kind) << c.value;
        EXPECT_EQ(s.path, c.path) << c.value;
        EXPECT_EQ(s.channels, c.channels) << c.value;
        // A message and a refusal go together: an error without Kind::bad, or Kind::bad without an
        // error, fails here.
        EXPECT_EQ(s.error.empty(), c.kind != Kind::bad) << c.value;
    }
}

TEST(ParportSetting, SeveralRadiosAreNamedEachByItsOwnNextOption)
{
    struct Case {
        const char* value;
        Kind kind;
        std::string path;
        std::vector<std::string> next;
        int channels;
    };
    // A comma splits the text only before a known option, so "a,b.bin,next=c,d.bin" gives the
    // paths a,b.bin and c,d.bin, and the misspelt nex= stays part of the first path. As soon as
    // next= is used every radio needs a path, the first included. A refusal leaves both the path
    // and the list empty, even when only the channel count was wrong.
    const Case cases[] = {
        {"sim:r1.bin", Kind::sim, "r1.bin", {}, 200},
        {"sim:r1.bin,next=r2.bin", Kind::sim, "r1.bin", {"r2.bin"}, 200},
        {"sim:r1.bin,next=r2.bin,next=/x/r3.bin,channels=50", Kind::sim, "r1.bin", {"r2.bin", "/x/r3.bin"}, 50},
        {"sim:a,b.bin,next=c,d.bin,next=e,channels=10", Kind::sim, "a,b.bin", {"c,d.bin", "e"}, 10},
        {"sim:r1.bin,nex=r2.bin", Kind::sim, "r1.bin,nex=r2.bin", {}, 200},
        {"sim:r1.bin,next=", Kind::bad, "", {}, 200},
        {"sim:,next=r2.bin", Kind::bad, "", {}, 200},
        {"sim:r1.bin,next=,next=r3.bin", Kind::bad, "", {}, 200},
        {"sim:r1.bin,next=r2.bin,channels=30", Kind::bad, "", {}, 200},
    };
    for (const Case& c : cases) {
        const pc::PortSetting s = pc::port_setting(1, c.value);
        EXPECT_EQ(s.kind, c.kind) << c.value;
        EXPECT_EQ(s.path, c.path) << c.value;
        EXPECT_EQ(s.next_paths, c.next) << c.value;
        EXPECT_EQ(s.channels, c.channels) << c.value;
        EXPECT_EQ(s.error.empty(), c.kind != Kind::bad) << c.value;
    }
    EXPECT_EQ(pc::port_setting(2, "sim:r1.bin,next=").error,
              "CHANPROG_LPT2: Every Radio Needs An Image File With next=");
}

TEST(ParportSetting, BadChannelCountNamesTheVariable)
{
    EXPECT_EQ(pc::port_setting(3, "sim:r.bin,channels=30").error,
              "CHANPROG_LPT3: Channels Must Be 10, 50 Or 200, Not 30");
    // The refused value is repeated in the message, so an overlong number must be cut to keep the
    // message within one line.
    EXPECT_LE(pc::port_setting(1, "sim:r.bin,channels=123456789012345678").error.size(), pc::message_width);
}

TEST(ParportSetting, UsbPrinterCableIsRefusedWithItsReason)
{
    EXPECT_EQ(pc::port_setting(1, "/dev/usb/lp0").error,
              "CHANPROG_LPT1: /dev/usb/lp0 Is A USB Printer Cable, Not A Port");
}

TEST(ParportSetting, UnsetTakesTheMatchingDeviceWhenPresent)
{
    fake::TempDir dev;
    // Device numbers start at 0 and LPT numbers at 1, so LPT2 looks for parport1. With only that
    // file present, LPT1 and LPT3 find nothing.
    dev.write("parport1", "");
    // A null value means the variable is unset and starts the search for a device. An empty string
    // is a value of its own and means no port.
    pc::PortSetting two = pc::port_setting(2, nullptr, dev.path());
    EXPECT_EQ(two.kind, Kind::device);
    EXPECT_EQ(two.path, dev.path() + "/parport1");
    EXPECT_EQ(pc::port_setting(1, nullptr, dev.path()).kind, Kind::none);
    EXPECT_EQ(pc::port_setting(3, nullptr, dev.path()).kind, Kind::none);
}

TEST(ParportMessage, LongPathsLoseTheirHead)
{
    EXPECT_EQ(pc::path_message("Cannot Open ", "/dev/parport0", " (x)"), "Cannot Open /dev/parport0 (x)");
    // 104 characters of path, which make 126 with the words around it, too many for one message.
    std::string path = "/home/someone/" + std::string(80, 'd') + "/radio.bin";
    std::string m = pc::path_message("Radio Image ", path, " Is In Use");
    EXPECT_EQ(m.size(), pc::message_width);
    // The cut falls on the front of the path: the opening words stay, dots mark the gap, and the
    // file name at the end remains readable.
    EXPECT_EQ(m.substr(0, 15), "Radio Image ...");
    EXPECT_EQ(m.substr(m.size() - 20), "/radio.bin Is In Use");
    // The limit holds for the whole message, even when the opening words take up nearly all of it.
    EXPECT_EQ(pc::path_message(std::string(70, 'a'), "/p").size(), pc::message_width);
}

}  // namespace
