/*
 * Runs the batch command against a simulated radio writer and checks its result lines, prompts,
 * CSV log, JSON answer, backups and the bytes left in the radios. Batch::batch() feeds standard
 * input from a Bench, whose before_line hook runs as the first byte of a line is asked for; the
 * command's own reads therefore decide when a radio is connected or a fault planted. Radios are
 * image files in the test's folder, and connect() links the writer's image path to one of them.
 * The bench keeps its place between runs, so a test that runs batch again replaces it first.
 */
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

#include "cli/batch_log.h"
#include "cli/csv.h"
#include "platform/sim/radio_image.h"
#include "radio/journal.h"
#include "tests/cli/cli_fixture.h"
#include "tests/cli/csv_reader.h"
#include "tests/cli/json_fields.h"

namespace {

using cli_test::block_of;
using cli_test::bytes;
using cli_test::example_rows;
using cli_test::table_file;
using radio_test::worked_example;

// The batch's standard input without a terminal: one byte a read (the batch
// reads it unbuffered), and before the first byte of line i the test does
// what the dealer does before pressing Enter: connects the next radio.
struct Bench {
    std::vector<std::string> lines;
    std::function<void(std::size_t)> before_line;
    // The place of the next byte: line indexes lines, at indexes the byte within that line. The
    // input is used up when line equals lines.size().
    std::size_t line = 0, at = 0;
};

ssize_t read_bench(void* cookie, char* buffer, std::size_t size)
{
    Bench& b = *static_cast<Bench*>(cookie);
    // Returning 0 is the end of file for stdio. The test comes before the hook and the indexing,
    // so the hook does not run for a line that isn't there and lines[b.line] stays in range.
    if (b.line == b.lines.size() || size == 0)
        return 0;
    // at is 0 just before a line's first byte, so the hook runs once for a line however many bytes
    // it has.
    if (b.at == 0 && b.before_line)
        b.before_line(b.line);
    // One byte is handed over whatever size allows. If a read took more, the Enter for radio 2
    // could be delivered together with that for radio 1, and radio 2 would be connected too early.
    buffer[0] = b.lines[b.line][b.at++];
    // batch() ends its lines with a newline, so a line has at least one byte and this point is
    // reached after the newline.
    if (b.at == b.lines[b.line].size()) {
        ++b.line;
        b.at = 0;
    }
    return 1;
}

struct Batch : cli_test::Cli {
    fake::RadioWriter writer{1};
    Bench bench;

    // Radio images in the test's folder: radio1.bin, radio2.bin ... of the
    // capacities given, blank.
    void make_radios(std::initializer_list<int> capacities)
    {
        int n = 0;
        for (const int channels : capacities) {
            // n is raised before it is used, so the capacities {200, 200, 50} make radio1.bin and
            // radio2.bin with 200 channels and radio3.bin with 50.
            const pc::sim::Image blank = pc::sim::blank_radio(channels);
            dir.write(radio(++n), std::string(blank.begin(), blank.end()));
        }
    }
    static std::string radio(int n) { return "radio" + std::to_string(n) + ".bin"; }
    // The writer's image becomes a link to radio n, as a dealer plugs the
    // next radio into the writer.
    void connect(int n)
    {
        // The old entry has to go first, because create_symlink throws when the path exists.
        // Removing a link leaves its target alone, so the radio connected before keeps what was
        // written to it.
        std::filesystem::remove(writer.image_path());
        std::filesystem::create_symlink(path(radio(n)), writer.image_path());
    }
    // Radio i + 1 is connected before line i, for as many radios as given.
    void connect_before_lines(int radios)
    {
        bench.before_line = [this, radios](std::size_t i) {
            // Lines count from 0 and radios from 1. Lines past the last radio, such as a closing
            // q, leave the connected one in place.
            if (int(i) < radios)
                connect(int(i) + 1);
        };
    }

    // chanprog-cli --delay 0 batch args..., its input the bench's lines.
    cli_test::Ran batch(const std::string& input, const std::vector<std::string>& args)
    {
        // getline takes the newline off and it is put back: "\n\n\nq\n" becomes four lines, three
        // bare newlines and "q\n". An empty input gives no lines, so the first read already meets
        // the end.
        std::istringstream split(input);
        for (std::string line; std::getline(split, line);)
            bench.lines.push_back(line + "\n");
        // Just the read function is given, since the stream is opened for reading. The stream
        // works on the bench member by address, and it is closed before this method returns.
        cookie_io_functions_t functions{read_bench, nullptr, nullptr, nullptr};
        std::FILE* in = fopencookie(&bench, "r", functions);
        std::vector<std::string> all = {"chanprog-cli", "--delay", "0", "batch"};
        all.insert(all.end(), args.begin(), args.end());
        cli::io.in = in;
        cli_test::Ran r = run_exactly(all);
        std::fclose(in);
        return r;
    }

    std::vector<std::uint8_t> radio_image(int n) const { return file_bytes(path(radio(n))); }
    std::vector<std::vector<std::string>> csv_records(const std::string& name) const
    {
        cli::csv_reader reader = cli_test::reader_of(dir.read(name));
        std::vector<std::vector<std::string>> records;
        std::vector<std::string> record;
        std::string message;
        // The loop ends on any status other than a record. The check of message after it keeps a
        // log that broke off at a fault from passing as a whole one.
        while (cli::csv_next(reader, record, message) == cli::csv_status::record)
            records.push_back(record);
        EXPECT_EQ(message, "");
        return records;
    }
    // A newline at the very end adds no empty line, so the size of the result can be compared with
    // the number of lines the batch should print.
    std::vector<std::string> out_lines(const std::string& out) const
    {
        std::vector<std::string> lines;
        std::istringstream split(out);
        for (std::string line; std::getline(split, line);)
            lines.push_back(line);
        return lines;
    }
};

bool holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The table's 120 channels and its settings are in radio n, read back by
// chanprog-cli verify on its own.
void expect_programmed(Batch& t, int n)
{
    SCOPED_TRACE("radio " + std::to_string(n));
    // The writer is still linked to the radio connected last, so the one to be checked has to be
    // put back first.
    t.connect(n);
    const cli_test::Ran verified = t.run({"verify", t.path("t.txt")});
    EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
    EXPECT_EQ(t.writer.bytes(2, 1), std::vector<std::uint8_t>{0x96}) << "LCD Display: Channel";
    // The first two and the last two of the 120 channels. As 118 % 4 is 2 and 119 % 4 is 3, these
    // four also cover all four worked examples.
    for (const int c : {0, 1, 118, 119})
        EXPECT_EQ(block_of(t.writer, c), bytes(worked_example(c % 4, c).block)) << c;
}

TEST_F(Batch, ThreeRadiosOneTooSmallTwoAreWrittenVerifiedAndLogged)
{
    dir.write("t.txt", table_file(example_rows(120)));
    make_radios({200, 200, 50});
    // The images are kept now because the batch writes to the files: the small one must come out
    // unchanged, and the other two must equal their backups.
    const std::vector<std::uint8_t> small = radio_image(3);
    std::vector<std::uint8_t> before[2] = {radio_image(1), radio_image(2)};
    connect_before_lines(3);
    // Three Enters, then q at the fourth prompt. That is why a prompt for radio 4 is expected
    // below and none for radio 5. The one refusal is enough for status 1, although two radios were
    // written.
    const cli_test::Ran r = batch("\n\n\nq\n", {"--log", path("log.csv"), path("t.txt")});
    EXPECT_EQ(r.status, 1) << r.err;

    const std::vector<std::string> lines = out_lines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    for (int n = 1; n <= 2; ++n) {
        const std::string& line = lines[std::size_t(n - 1)];
        EXPECT_EQ(line.rfind("radio " + std::to_string(n) + ": 200 channels written and verified in ", 0), 0u) << line;
        EXPECT_TRUE(line.ends_with("-r0" + std::to_string(n) + ".bin")) << line;
    }
    // The table uses channels 000 to 119 and a radio of 50 has 000 to 049, so 050 is the first
    // that doesn't fit.
    EXPECT_EQ(lines[2], "radio 3: refused: the table holds channel 050, and this radio has 50 channels");
    EXPECT_EQ(lines[3], "batch: 3 radios, 2 written and verified, 0 failed, 1 refused");
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(holds(r.err, "Connect radio " + std::to_string(n) + " and press Enter (q to finish)\n")) << n;
    EXPECT_FALSE(holds(r.err, "Connect radio 5"));
    EXPECT_TRUE(holds(r.err, "You are attempting to program a channel that exceeds the maximum channel"));

    EXPECT_EQ(radio_image(3), small) << "the small radio is not touched";
    const std::vector<std::string> kept = backup_files();
    ASSERT_EQ(kept.size(), 2u);
    for (int n = 1; n <= 2; ++n) {
        // The backup is looked up by its ending, -r01 or -r02, so the order in which
        // backup_files() lists the folder doesn't matter.
        const auto found = std::find_if(kept.begin(), kept.end(), [&](const std::string& k) {
            return k.ends_with("-r0" + std::to_string(n) + ".bin");
        });
        ASSERT_NE(found, kept.end()) << n;
        EXPECT_EQ(file_bytes(*found), before[n - 1]) << "radio " << n << " as it was";
        EXPECT_TRUE(lines[std::size_t(n - 1)].ends_with(", backup " + *found)) << lines[std::size_t(n - 1)];
    }

    const std::vector<std::vector<std::string>> log = csv_records("log.csv");
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], (std::vector<std::string>{"time", "radio", "port", "capacity", "result", "seconds", "backup"}));
    const char* const results[] = {"written and verified", "written and verified",
                                   "refused: the table holds channel 050, and this radio has 50 channels"};
    const char* const capacities[] = {"200", "200", "50"};
    // Row 0 of the log is the header, so row i belongs to radio i, while the two arrays and the
    // output lines start at i - 1.
    for (std::size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(log[i].size(), 7u);
        // The time depends on the clock, so its length is compared, 19 characters, and not its
        // value.
        EXPECT_EQ(log[i][0].size(), std::string("2027-01-02 10:15:00").size()) << log[i][0];
        EXPECT_EQ(log[i][1], std::to_string(i));
        EXPECT_EQ(log[i][2], "LPT1");
        EXPECT_EQ(log[i][3], capacities[i - 1]);
        EXPECT_EQ(log[i][4], results[i - 1]);
        EXPECT_NE(log[i][5].find('.'), std::string::npos);
        // Every string ends with the empty string, so the check that the field isn't empty is
        // needed beside ends_with.
        if (i < 3)
            EXPECT_TRUE(lines[i - 1].ends_with(log[i][6]) && !log[i][6].empty()) << log[i][6];
        else
            EXPECT_EQ(log[i][6], "");
    }
    expect_programmed(*this, 1);
    expect_programmed(*this, 2);
}

TEST_F(Batch, TheRadiosThatFitEndWithStatusZeroAndAnyLineIsAnEnterWithoutATerminal)
{
    dir.write("t.txt", table_file(example_rows(120)));
    make_radios({200, 200});
    connect_before_lines(2);
    // A foot switch may send anything; the end of the input finishes.
    const cli_test::Ran r = batch("\nx\r\n", {path("t.txt")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.ends_with("batch: 2 radios, 2 written and verified, 0 failed, 0 refused\n")) << r.out;
    // The batch asks for a third radio before it finds that the input has ended. That end finishes
    // it as q would, and since both radios were written the status is 0.
    EXPECT_TRUE(holds(r.err, "Connect radio 3 and press Enter (q to finish)\n"));
    expect_programmed(*this, 1);
    expect_programmed(*this, 2);
}

TEST_F(Batch, ABatchOfNoRadioWritesNothingAndFails)
{
    dir.write("t.txt", table_file(example_rows(3)));
    // A small q, a capital Q and an input with no line at all each finish at the first prompt. No
    // radio was written, so the status is 1 and the bus must have stayed silent.
    for (const char* input : {"q\n", "Q\n", ""}) {
        SCOPED_TRACE(input);
        const std::vector<std::uint8_t> before = writer.image();
        const cli_test::Ran r = batch(input, {path("t.txt")});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "batch: 0 radios, 0 written and verified, 0 failed, 0 refused\n");
        EXPECT_EQ(writer.image(), before);
        EXPECT_EQ(writer.bus_events(), "");
        // Starts the line numbers at 0 again and drops the lines already used; batch() itself just
        // appends to them.
        bench = Bench{};
    }
}

TEST_F(Batch, AWriteThatFailsGivesItsLineAndTheBatchGoesOnToTheNext)
{
    dir.write("t.txt", table_file(example_rows(120)));
    make_radios({200, 200, 200});
    const std::vector<std::uint8_t> second = radio_image(2);
    bench.before_line = [this](std::size_t i) {
        connect(int(i) + 1);
        // Radio 2 stops answering for 40 bytes among its channels, after the
        // block and the backup (128 runs of 3 bytes), and both tries of a
        // page fail; radio 3 answers again.
        writer.writer().faults.refuse_received.clear();
        // The numbers run from 1 + 64 + 384 + 800 = 1249 to 1288 without a gap, so a page's second
        // try falls into the same run as its first. The clear above keeps them from being in force
        // when radio 3 is connected.
        if (i == 1)
            for (std::uint64_t n = 0; n < 40; ++n)
                writer.refuse_received(1 + 4 * 16 + 128 * 3 + 800 + n);
    };
    // There is no q here: the end of the input after the third Enter finishes the batch. The
    // failure of radio 2 must not stop radio 3, but it makes the status 1.
    const cli_test::Ran r = batch("\n\n\n", {"--log", path("log.csv"), path("t.txt")});
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = out_lines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_TRUE(lines[0].starts_with("radio 1: 200 channels written and verified")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("radio 2: failed after ")) << lines[1];
    EXPECT_TRUE(holds(lines[1], " s: Write Operation Failed; Channel ")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with("-r02.bin")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("radio 3: 200 channels written and verified")) << lines[2];
    EXPECT_EQ(lines[3], "batch: 3 radios, 2 written and verified, 1 failed, 0 refused");
    EXPECT_TRUE(holds(r.err, "chanprog-cli: radio 2: Write Operation Failed; Channel ")) << r.err;
    // The channels written before the radio stopped answering stay in it, so the image must differ
    // from the blank one kept above.
    EXPECT_NE(radio_image(2), second) << "written in part";

    const std::vector<std::vector<std::string>> log = csv_records("log.csv");
    ASSERT_EQ(log.size(), 4u);
    EXPECT_TRUE(log[2][4].starts_with("failed: Write Operation Failed; Channel ")) << log[2][4];
    EXPECT_TRUE(lines[1].ends_with(", backup " + log[2][6])) << log[2][6];
}

TEST_F(Batch, AWriterThatHoldsSeveralRadiosGivesEachItsOwnJournalRecordAndThenNone)
{
    dir.write("t.txt", table_file(example_rows(120)));
    make_radios({200});
    // The first radio is the writer's own image and the next is radio1.bin; after that the writer
    // has none. The writer moves on by itself, so this test has no use for connect().
    writer.then_radios({path(radio(1))});
    // The name is taken before the run, because by its end the writer no longer holds this radio.
    const std::string first = writer.writer().radio_name();
    bench.before_line = [this](std::size_t i) {
        // The first radio stops answering among its channels, as in the
        // failed write above; the next one answers.
        writer.writer().faults.refuse_received.clear();
        if (i == 0)
            for (std::uint64_t n = 0; n < 40; ++n)
                writer.refuse_received(1 + 4 * 16 + 128 * 3 + 800 + n);
    };
    const cli_test::Ran r = batch("\n\n\nq\n", {path("t.txt")});
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = out_lines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_TRUE(lines[0].starts_with("radio 1: failed after ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("radio 2: 200 channels written and verified")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("radio 3: failed after ")) << lines[2];
    // The third Enter finds no radio. The line ends with the reason and names no backup, as
    // nothing could be read.
    EXPECT_TRUE(lines[2].ends_with(" s: The Unit is Not Responding")) << lines[2];
    EXPECT_EQ(lines[3], "batch: 3 radios, 1 written and verified, 2 failed, 0 refused");
    EXPECT_FALSE(holds(r.err, "did not finish")) << "the second radio is not the first: " << r.err;

    // Only the first radio's write was cut short: its record alone is left.
    const std::string folder = journal_folder();
    std::vector<std::string> records;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        records.push_back(e.path().string());
    // Comparing the whole list shows two things at once: the record of the first radio is there
    // under its name, and the second radio's finished write left none behind.
    ASSERT_EQ(records, std::vector<std::string>{record_path(folder, first)});
    // dir.read takes a name relative to the test's folder, so the folder's path and the slash
    // after it are cut off.
    const std::optional<WriteRecord> record = parse_record(dir.read(records[0].substr(dir.path().size() + 1)));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->radio, first);
    EXPECT_TRUE(lines[0].ends_with(", backup " + record->backup)) << record->backup;
    // The file is numbered 1 but is the batch's second radio. It is read from the file directly,
    // the writer having moved on, with channel c's 8 bytes starting at calc_addr(c).
    const std::vector<std::uint8_t> second = radio_image(1);
    for (const int c : {0, 1, 118, 119}) {
        const auto at = second.begin() + calc_addr(c);
        EXPECT_EQ(std::vector<std::uint8_t>(at, at + 8), bytes(worked_example(c % 4, c).block)) << c;
    }
}

TEST_F(Batch, ARadioThatReadsBackOtherwiseThanWrittenFailsItsVerify)
{
    dir.write("t.txt", table_file(example_rows(120)));
    make_radios({200, 200});
    // What the radio sends in a write (its block, the backup, the read-backs):
    // the same table by write --fast into a radio like it.
    connect(2);
    // A trial write to count the bytes a radio sends. It is made without a backup so that the
    // backup's bytes can be measured on their own and added.
    ASSERT_EQ(run({"write", "--fast", "--no-backup", path("t.txt")}).status, 0);
    const std::uint64_t sent_by_write = writer.writer().bytes_sent();
    const cli_test::Ran backup_run = run({"backup", "-o", path("scratch.bin")});
    ASSERT_EQ(backup_run.status, 0);
    // bytes_sent() runs on from the write to the backup, so the backup's share is the difference.
    const std::uint64_t backup_bytes = writer.writer().bytes_sent() - sent_by_write;
    bench.before_line = [&](std::size_t i) {
        connect(int(i) + 1);
        // Only the first radio gets the fault. Of the verify's bytes, 16 + 5 * 8 = 56 go out
        // right, the block and channels 0 to 4, and the 57th is wrong.
        if (i > 0)
            return;
        // The write sends the backup's bytes too; then the verify's read
        // sends the 16 bytes of the block and 8 for each channel: the first
        // byte of channel 5 goes out wrong.
        writer.corrupt_sent(sent_by_write + backup_bytes + 16 + 5 * 8 + 1);
    };
    const cli_test::Ran r = batch("\n\n", {path("t.txt")});
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = out_lines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out << r.err;
    EXPECT_TRUE(lines[0].starts_with("radio 1: failed after ")) << lines[0];
    // The reason has to name the verify: the write itself went through, and the wrong byte came up
    // in the reading back.
    EXPECT_TRUE(holds(lines[0], " s: verify")) << lines[0];
    // The next radio gets the table, not what the last one read back.
    EXPECT_TRUE(lines[1].starts_with("radio 2: 200 channels written and verified")) << lines[1];
    EXPECT_EQ(lines[2], "batch: 2 radios, 1 written and verified, 1 failed, 0 refused");
    expect_programmed(*this, 2);
}

TEST_F(Batch, CtrlCDuringARadioEndsTheBatchOnceItIsWrittenAndVerified)
{
    dir.write("t.txt", table_file(example_rows(120)));
    make_radios({200, 200});
    bench.before_line = [this](std::size_t i) {
        connect(int(i) + 1);
        std::raise(SIGINT);  // after the wait for the Enter: the radio starts with it
    };
    // Two Enters are on offer but the second is not to be used: the signal arrives with the first,
    // the radio is finished, and the batch ends without asking for radio 2. Nothing failed, so the
    // status is still 0.
    const cli_test::Ran r = batch("\n\n", {path("t.txt")});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = out_lines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_TRUE(lines[0].starts_with("radio 1: 200 channels written and verified")) << lines[0];
    EXPECT_EQ(lines[1], "batch: 1 radio, 1 written and verified, 0 failed, 0 refused; ended by a signal");
    EXPECT_FALSE(holds(r.err, "Connect radio 2")) << r.err;
    // The signal would stop a verify of its own: the radio's bytes instead.
    for (int c = 0; c < 120; ++c)
        EXPECT_EQ(block_of(writer, c), bytes(worked_example(c % 4, c).block)) << c;
}

TEST_F(Batch, SlowWritesEveryByteAndFastAPageAtATime)
{
    struct Case {
        std::vector<std::string> options;
        int data_writes;  // the block's and the channels' write cycles
    };
    // The block has 16 bytes and ten channels of 8 bytes have 80. Written by pages of 16 that is 1
    // + 80 / 16 = 6 write cycles; written byte by byte it is 16 + 80 = 96.
    const Case cases[] = {{{}, 1 + 5}, {{"--slow"}, 16 + 10 * 8}};
    dir.write("t.txt", table_file(example_rows(10)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.size());
        // A writer of its own for each case, with a 10-channel radio, so the bus events counted
        // below are those of one run. Its name hides the fixture's radio(n) inside the loop.
        fake::RadioWriter radio{1, 10};
        std::vector<std::string> args = {"--no-backup"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(path("t.txt"));
        bench = Bench{};
        const cli_test::Ran r = batch("\n", args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(holds(r.out, "radio 1: 10 channels written and verified in ")) << r.out;
        EXPECT_FALSE(holds(r.out, "backup")) << r.out;
        EXPECT_EQ(cli_test::data_writes(radio.bus_events()), c.data_writes);
        EXPECT_TRUE(backup_files().empty());
    }
}

TEST_F(Batch, TheLogGrowsByARowARadioAndQuotesWhatHoldsCommas)
{
    dir.write("t.txt", table_file(example_rows(60)));
    // The log already has its header and a row of seven fields. The batch must add to it, so both
    // lines have to be there unchanged afterwards and the header must not be repeated.
    dir.write("log.csv", std::string(cli::batch_log_header) + "\r\nearlier,row,,,,,\r\n");
    make_radios({50});
    connect_before_lines(1);
    // The port as named on the command line, a comma in it; the fake writer
    // stays on LPT1.
    const std::string port = "sim:" + writer.image_path() + ",channels=50";
    const cli_test::Ran r = batch("\n", {"--port", port, "--log", path("log.csv"), path("t.txt")});
    EXPECT_EQ(r.status, 1);
    const std::string text = dir.read("log.csv");
    EXPECT_TRUE(text.starts_with(std::string(cli::batch_log_header) + "\r\nearlier,row,,,,,\r\n")) << text;
    // The searched text starts after the time and stops before the seconds, the two fields that
    // change from run to run. The port needs quotes because of its comma, and so does the reason.
    EXPECT_TRUE(holds(text, ",1,\"" + port +
                                "\",50,\"refused: the table holds channel 050, and this radio has 50 "
                                "channels\","))
        << text;
    EXPECT_TRUE(text.ends_with(",\r\n")) << "no backup";
    const std::vector<std::vector<std::string>> log = csv_records("log.csv");
    // The header, the earlier row and the new one. Reading the log back also shows that the quoted
    // port comes out as a single field.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2][2], port);
    EXPECT_EQ(log[2][4], "refused: the table holds channel 050, and this radio has 50 channels");
}

TEST_F(Batch, ALogThatCannotBeWrittenStopsTheBatchBeforeAnyRadio)
{
    dir.write("t.txt", table_file(example_rows(3)));
    // A folder by the log's name can't be opened as a file, which makes the open fail. The batch
    // has to find this out before its first prompt, so that no radio is written without a row in
    // the log.
    std::filesystem::create_directory(path("logs"));
    const std::vector<std::uint8_t> before = writer.image();
    const cli_test::Ran r = batch("\n", {"--log", path("logs"), path("t.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(holds(r.err, "logs: Cannot Open File For Output")) << r.err;
    EXPECT_FALSE(holds(r.err, "Connect radio"));
    EXPECT_EQ(writer.image(), before);
}

TEST_F(Batch, AFaultyTableIsRefusedBeforeAnyRadio)
{
    dir.write("t.txt", "not a table\r\n");
    const cli_test::Ran r = batch("\n", {path("t.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(holds(r.err, "Connect radio")) << r.err;
    // The table is read before the writer is used at all, so not even the radio's block may have
    // been asked for.
    EXPECT_EQ(writer.bus_events(), "");
}

TEST_F(Batch, TheJsonAnswerHoldsWhatTheLinesAndTheLogSay)
{
    dir.write("t.txt", table_file(example_rows(120)));
    make_radios({200, 200, 50});
    connect_before_lines(3);
    const std::vector<std::string> text = out_lines(batch("\n\n\nq\n", {path("t.txt")}).out);
    ASSERT_EQ(text.size(), 4u);

    // The first run filled two of the radios, so blank ones are made again and both runs start
    // from the same state.
    make_radios({200, 200, 50});
    // The first run used four lines. Without a new bench the next line would be number 4, and
    // connect_before_lines(3) would connect nothing. The hook is lost with the old bench, so it is
    // set again after this.
    bench = Bench{};
    connect_before_lines(3);
    const cli_test::Ran r = batch("\n\n\nq\n", {"--json", "--log", path("log.csv"), path("t.txt")});
    EXPECT_EQ(r.status, 1) << "as without --json";
    const std::vector<std::string> fields = cli_test::json_fields(r.out);
    const std::vector<std::vector<std::string>> log = csv_records("log.csv");
    ASSERT_EQ(log.size(), 4u);
    // A field without a value is null in the JSON, not an empty string: the reason of a written
    // radio, or the backup of a refused one.
    const auto quoted = [](const std::string& s) { return s.empty() ? std::string("null") : "\"" + s + "\""; };
    std::vector<std::string> expected = {"table=" + quoted(path("t.txt"))};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::vector<std::string>& row = log[i + 1];
        const std::string at = "radios[" + std::to_string(i) + "].";
        // The line says the result and the channels, or the reason.
        const bool written = text[i].find(" channels written and verified in ") != std::string::npos;
        const std::string prefix = "radio " + std::to_string(i + 1) + ": ";
        // For radio 3 the cut is 9 characters for "radio 3: " and 9 for "refused: ", which leaves
        // the bare reason.
        const std::string reason = written ? "" : text[i].substr(prefix.size() + std::string("refused: ").size());
        // In "radio 1: 200 channels ..." the text from offset 9 to the next space is 200. A
        // refused radio counts 0 channels.
        const std::string channels =
            written ? text[i].substr(prefix.size(), text[i].find(' ', prefix.size()) - prefix.size()) : "0";
        // Time, seconds and backup are taken from the log of this same run, as they differ between
        // runs. The result, reason and channel count come from the plain run before it.
        expected.insert(expected.end(),
                        {at + "radio=" + row[1], at + "time=" + quoted(row[0]), at + "port=" + quoted(row[2]),
                         at + "capacity=" + row[3], at + "result=" + quoted(written ? "written" : "refused"),
                         at + "reason=" + quoted(reason), at + "channels=" + channels, at + "seconds=" + row[5],
                         at + "backup=" + quoted(row[6])});
        EXPECT_EQ(row[4], written ? "written and verified" : "refused: " + reason);
    }
    expected.insert(expected.end(), {"written=2", "failed=0", "refused=1", "ended_by_signal=false"});
    EXPECT_EQ(text[3], "batch: 3 radios, 2 written and verified, 0 failed, 1 refused");
    EXPECT_EQ(fields, expected) << r.out;
}

}  // namespace
