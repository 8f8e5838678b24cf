/*
 * Checks the printer port, the writer, the cable and the radio's EEPROM one after another and
 * stops at the first fault. run_selftest opens the port and the JSON document, checks takes the
 * steps, and verdict ends the output and gives the exit code. The steps go through one Steps
 * object, which prints text lines at once but gathers JSON until the verdict. Each path must end
 * in a single call of verdict, directly or through fault, or the JSON is left open and unprinted.
 */
#include "cli/commands.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "channel/option_settings.h"
#include "cli/json.h"
#include "cli/report.h"
#include "platform/host/escape.h"
#include "radio/info_block.h"
#include "radio/link.h"
#include "radio/port_lines.h"
#include "radio/self_test.h"

namespace cli {

namespace {

// Where the steps go: lines as they are taken, or the JSON document's
// array of steps, printed whole with the verdict.
struct Steps {
    // Chooses the form for the whole run; doc is used only when it is true.
    bool json = false;
    Json doc;
};

// Tells a step's result but does not end the run; the caller tests the same condition again and
// returns the fault.
void step(Steps& out, const char* what, bool ok)
{
    if (!out.json) {
        std::fprintf(io.out, "  %-44s %s\n", what, ok ? "ok" : "FAULT");
        return;
    }
    json_begin_object(out.doc);
    json_member(out.doc, "step", what);
    json_key(out.doc, "ok");
    json_bool(out.doc, ok);
    json_end_object(out.doc);
}

// The verdict: null after every step passed.
int verdict(Steps& out, const std::string* fault)
{
    // In JSON this closes the array of steps and the object that run_selftest opened, so no step
    // may follow it.
    if (!out.json) {
        if (fault)
            std::fprintf(io.out, "fault: %s\n", fault->c_str());
        else
            std::fputs("self-test passed: the port, the writer, the cable and the radio's EEPROM answer as they "
                       "should\n",
                       io.out);
    } else {
        json_end_array(out.doc);
        json_key(out.doc, "passed");
        json_bool(out.doc, !fault);
        json_key(out.doc, "fault");
        if (fault)
            json_string(out.doc, *fault);
        else
            json_null(out.doc);
        json_end_object(out.doc);
        json_print(out.doc);
    }
    return fault ? exit_failed : exit_ok;
}

// Passes a text that is never null, so the result is exit_failed every time.
int fault(Steps& out, const std::string& text)
{
    return verdict(out, &text);
}

// Sixteen bytes in hex, each with a space before it: A5h and 0 give " A5 00". The caller's labels
// "first: " and "second:" are padded to line the two rows up.
std::string bytes(const std::uint8_t* block)
{
    std::string text;
    for (int i = 0; i < 16; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", block[i]);
        text += hex;
    }
    return text;
}

// Meant for a sense that does not follow the port; checks asks for it only then.
const char* sense_verdict(Sense sense)
{
    switch (sense) {
    case Sense::stuck_low:
        return "SDA is stuck low: the sense reads low whatever the port drives (SDA shorted to ground, a "
               "writer without power, or no writer on a port that pulls its BUSY input up)";
    case Sense::stuck_high:
        return "SDA is stuck high: the sense reads high whatever the port drives (the writer's SDA line or "
               "the cable's BUSY wire broken)";
    case Sense::wanders:
        return "no writer on the port: the sense follows nothing the port drives (an open input, or "
               "another device on the port)";
    case Sense::follows: break;
    }
    return "";
}

// The port is open; the steps after it, up to the first fault.
int checks(Steps& out)
{
    // The order narrows the fault down: the line is tried with the radio off, then the EEPROM's
    // answer, then its data. A later step would blame the wrong part if an earlier fault were
    // passed over.
    const Sense sense = sense_check();
    step(out, "SDA follows the port, radio off", sense == Sense::follows);
    if (sense != Sense::follows)
        return fault(out, sense_verdict(sense));

    const bool answered = acknowledge_check();
    step(out, "the EEPROM acknowledges, radio on", answered);
    if (!answered)
        return fault(out,
                     "no acknowledge from the EEPROM: the radio is not connected, not powered, or the writer is on "
                     "another port");

    std::uint8_t first[16], second[16];
    const bool read = read_info_twice(first, second);
    // The blocks are compared only after a successful read, as the arrays hold nothing set before
    // it.
    const bool same = read && std::memcmp(first, second, sizeof first) == 0;
    step(out, "two reads of the information block agree", same);
    // A broken read and two unlike reads fail the same step; they are told apart here, and only
    // the second has bytes worth showing.
    if (!read)
        return fault(out, "a read of the information block broke off: an unreliable line (check the cable and its "
                          "plugs)");
    if (!same)
        return fault(out, "two reads of the information block disagree: an unreliable line (check the cable and its "
                          "plugs)\n  first: " +
                              bytes(first) + "\n  second:" + bytes(second));

    // Both blocks are equal by now, so testing the first is enough.
    const bool checked = first[0] == info_check_byte;
    step(out, "the information block's check byte is A5h", checked);
    if (!checked) {
        char text[120];
        std::snprintf(text, sizeof text,
                      "the check byte is %02Xh, not A5h: not a Kavrel radio, or its memory is damaged", first[0]);
        return fault(out, text);
    }
    return verdict(out, nullptr);
}

}  // namespace

int run_selftest(const Args& args)
{
    // Readied before the port is opened, so that a message from open_port lands in outcome, where
    // the fault text below takes it from. No backup is asked for, as nothing is written.
    RadioReport& report = use_text_report("channels", false);
    message_context("selftest");
    Steps out{args.json, {}};
    if (out.json) {
        // Leaves the object and the array of steps open; verdict closes both.
        json_begin_object(out.doc);
        json_member(out.doc, "port", "LPT" + std::to_string(printer_port));
        json_key(out.doc, "steps");
        json_begin_array(out.doc);
    } else {
        std::fprintf(io.out, "self-test of the writer on LPT%d; the radio is only read, never written\n", printer_port);
    }
    const bool opened = open_port(report);
    step(out, "the port can be opened", opened);
    // Returns before xwr_off and close_port, as there is no open port to put in order.
    if (!opened)
        return fault(out, pc::escaped(outcome.message) +
                              "\n  a real port needs the ppdev module (sudo modprobe ppdev) and your user in group lp"
                              "\n  (sudo usermod -aG lp $USER, then log in again)");
    // The status is held back so that xwr_off and close_port run whether the checks passed or not,
    // xwr_off while the port is still open.
    const int status = checks(out);
    xwr_off();
    close_port();
    return status;
}

}  // namespace cli
