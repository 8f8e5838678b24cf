// The Dhrystone 1.1 main program body and its procedures, over a storage
// policy S: the benchmark block keeps every value in the block's own memory
// with 16-bit offsets for the record pointers; the plain build of the speed
// comparison uses ordinary objects and pointers.
//
// S provides: Int (an integer object), PtrOf<R> (the record pointer field,
// null when it equals PtrOf<R>{}), rec<R>(PtrOf<R>) -> R&, ptr(R&) ->
// PtrOf<R>, and the string copy and comparison: copy_string(to, from) and
// compare_strings(a, b), whose sign is strcmp's.
#pragma once
#include <cstdint>

namespace bench::dhry {

enum : std::int16_t { ident_1, ident_2, ident_3, ident_4, ident_5 };

// Thirty characters and the terminating NUL, the exact length of each text in place_strings.
constexpr int string_size = 31;

template <class Int, template <class> class PtrOf>
struct Record {
    PtrOf<Record> ptr_comp;
    Int discr;
    Int enum_comp;
    Int int_comp;
    char string_comp[string_size];
};

// Field order and sizes fix the block's layout: with two-byte unaligned integers and pointers this
// is 5485 (156Dh) bytes without padding, which puts the saved stack words at 0040h + 156Dh =
// 15ADh.
template <class Int, template <class> class PtrOf>
struct Globals {
    Int int_glob;
    Int bool_glob;
    char char1_glob;
    char char2_glob;
    Int array1_glob[51];
    Int array2_glob[51][51];
    PtrOf<Record<Int, PtrOf>> ptr_glb;
    PtrOf<Record<Int, PtrOf>> ptr_glb_next;
    Record<Int, PtrOf> records[2];  // the two records the published program allocates
    char some_string[string_size];
    char first_string[string_size];
    char second_string[string_size];
};

// The three strings, as the program starts.
template <class G>
void place_strings(G& g)
{
    const char texts[3][string_size] = {"DHRYSTONE PROGRAM, SOME STRING", "DHRYSTONE PROGRAM, 1'ST STRING",
                                        "DHRYSTONE PROGRAM, 2'ND STRING"};
    char* places[3] = {g.some_string, g.first_string, g.second_string};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < string_size; ++j)
            places[i][j] = texts[i][j];
}

// The main program's locals.
template <class Int>
struct Locals {
    Int int_loc1;
    Int int_loc2;
    Int int_loc3;
    char char_index;
    Int enum_loc;
    char string1_loc[string_size];
    char string2_loc[string_size];
};

template <class S>
class Program {
public:
    using Int = typename S::Int;
    using Rec = Record<Int, S::template PtrOf>;
    using Ptr = typename S::template PtrOf<Rec>;
    using Glob = Globals<Int, S::template PtrOf>;

    // The storage is a small value: kept in the program, not behind a
    // reference that every character store might change.
    Program(S s, Glob& g) : s_(s), g_(g) {}

    // Expects the three strings to be in place already. It sets up the record pointers, records[1]
    // and string1_loc itself, so it can be called again on the same globals.
    void run(Locals<Int>& l, int loops)
    {
        g_.ptr_glb_next = s_.ptr(g_.records[0]);
        g_.ptr_glb = s_.ptr(g_.records[1]);
        Rec& glb = rec(g_.ptr_glb);
        glb.ptr_comp = g_.ptr_glb_next;
        glb.discr = ident_1;
        glb.enum_comp = ident_3;
        glb.int_comp = 40;
        S::copy_string(glb.string_comp, g_.some_string);
        S::copy_string(l.string1_loc, g_.first_string);
        // Set anew for each run because proc8 adds one in every pass: 30000 passes end at 30010,
        // which a 16-bit Int still holds.
        g_.array2_glob[8][7] = 10;  // was missing in the published program

        for (int i = 0; i < loops; ++i) {
            proc5();
            proc4();
            l.int_loc1 = 2;
            l.int_loc2 = 3;
            S::copy_string(l.string2_loc, g_.second_string);
            l.enum_loc = ident_2;
            g_.bool_glob = !func2(l.string1_loc, l.string2_loc);
            // Runs once, with 2 and 3: 5 * 2 - 3 = 7, and proc7 stores 3 + (2 + 2) = 7 again.
            // int_loc1 leaves the loop as 3.
            while (l.int_loc1 < l.int_loc2) {
                l.int_loc3 = 5 * l.int_loc1 - l.int_loc2;
                proc7(l.int_loc1, l.int_loc2, l.int_loc3);
                l.int_loc1 = l.int_loc1 + 1;
            }
            // Must precede proc1 and proc2, which use the 5 it leaves in int_glob.
            proc8(l.int_loc1, l.int_loc3);
            proc1(g_.ptr_glb);
            // char2_glob is 'B', so there are two passes. Neither character equals 'C', so func1
            // gives ident_1 while enum_loc is ident_2, and proc6 is not called from here.
            for (l.char_index = 'A'; l.char_index <= g_.char2_glob; l.char_index = char(l.char_index + 1))
                if (l.enum_loc == func1(l.char_index, 'C'))
                    proc6(ident_1, l.enum_loc);
            // The 1.1 end of the loop (2.x computes these differently).
            l.int_loc3 = l.int_loc2 * l.int_loc1;
            // With both factors at 3 this is 9 / 3 = 3, then 7 * (9 - 3) - 3 = 39; proc2 takes
            // int_loc1 from 3 to 7.
            l.int_loc2 = l.int_loc3 / l.int_loc1;
            l.int_loc2 = 7 * (l.int_loc3 - l.int_loc2) - l.int_loc1;
            proc2(l.int_loc1);
        }
    }

private:
    S s_;
    Glob& g_;

    Rec& rec(Ptr p) { return s_.template rec<Rec>(p); }

    static void assign_record(Rec& to, const Rec& from) { to = from; }

    // par_in is records[1] and its ptr_comp is records[0]. The copy takes over ptr_comp too, so
    // records[0] then points to itself, and its discr of ident_1 selects the first branch below.
    void proc1(Ptr par_in)
    {
        Rec& in = rec(par_in);
        assign_record(rec(in.ptr_comp), rec(g_.ptr_glb));
        in.int_comp = 5;
        rec(in.ptr_comp).int_comp = in.int_comp;
        rec(in.ptr_comp).ptr_comp = in.ptr_comp;
        // By way of proc7 this also leaves int_comp of records[1] at 5 + (10 + 2) = 17.
        proc3(rec(in.ptr_comp).ptr_comp);
        Rec& next = rec(in.ptr_comp);
        if (next.discr == ident_1) {
            next.int_comp = 6;
            proc6(rec(par_in).enum_comp, next.enum_comp);
            next.ptr_comp = rec(g_.ptr_glb).ptr_comp;
            // The inputs are taken by value before the output is written, so one field can be
            // both: 10 + (6 + 2) = 18.
            proc7(next.int_comp, 10, next.int_comp);
        } else {
            assign_record(in, next);
        }
    }

    // Returns only when char1_glob is 'A', which proc5 sets at the start of each pass. From 3 it
    // makes 3 + 10 - 1 - 5 = 7.
    void proc2(Int& int_par_io)
    {
        int int_loc = int_par_io + 10;
        int enum_loc = ident_2;
        for (;;) {
            if (g_.char1_glob == 'A') {
                --int_loc;
                int_par_io = int_loc - g_.int_glob;
                enum_loc = ident_1;
            }
            if (enum_loc == ident_1)
                break;
        }
    }

    void proc3(Ptr& ptr_par_out)
    {
        if (g_.ptr_glb != Ptr{})
            ptr_par_out = rec(g_.ptr_glb).ptr_comp;
        else
            g_.int_glob = 100;
        proc7(10, g_.int_glob, rec(g_.ptr_glb).int_comp);
    }

    void proc4()
    {
        [[maybe_unused]] int bool_loc = g_.char1_glob == 'A';
        bool_loc |= g_.bool_glob;
        g_.char2_glob = 'B';
    }

    void proc5()
    {
        g_.char1_glob = 'A';
        g_.bool_glob = 0;
    }

    void proc6(int enum_par_in, Int& enum_par_out)
    {
        enum_par_out = enum_par_in;
        if (!func3(enum_par_in))
            enum_par_out = ident_4;
        switch (enum_par_in) {
        case ident_1: enum_par_out = ident_1; break;
        case ident_2:
            if (g_.int_glob > 100)
                enum_par_out = ident_1;
            else
                enum_par_out = ident_4;
            break;
        case ident_3: enum_par_out = ident_2; break;
        case ident_4: break;
        case ident_5: enum_par_out = ident_3; break;
        default: break;
        }
    }

    static void proc7(int int_par_i1, int int_par_i2, Int& int_par_out)
    {
        const int int_loc = int_par_i1 + 2;
        int_par_out = int_par_i2 + int_loc;
    }

    // int_par_i1 must lie from -4 to 15, so that the indexes int_loc - 1 and int_loc + 30 stay
    // within 0 to 50. run passes 3, which makes int_loc 8.
    void proc8(int int_par_i1, int int_par_i2)
    {
        const int int_loc = int_par_i1 + 5;
        g_.array1_glob[int_loc] = int_par_i2;
        g_.array1_glob[int_loc + 1] = g_.array1_glob[int_loc];
        g_.array1_glob[int_loc + 30] = int_loc;
        for (int int_index = int_loc; int_index <= int_loc + 1; ++int_index)
            g_.array2_glob[int_loc][int_index] = int_loc;
        g_.array2_glob[int_loc][int_loc - 1] = g_.array2_glob[int_loc][int_loc - 1] + 1;
        g_.array2_glob[int_loc + 20][int_loc] = g_.array1_glob[int_loc];
        g_.int_glob = 5;
    }

    static int func1(int char_par1, int char_par2)
    {
        const int char_loc1 = char_par1;
        const int char_loc2 = char_loc1;
        return char_loc2 != char_par2 ? ident_1 : ident_2;
    }

    int func2(const char* str_par_i1, const char* str_par_i2)
    {
        int int_loc = 1;
        int char_loc = 0;
        // Ends only if the two characters differ. Here 'H' at index 1 and 'R' at index 2 do at
        // once, which leaves char_loc at 'A', so neither letter test below holds and the string
        // comparison decides.
        while (int_loc <= 1)
            if (func1(str_par_i1[int_loc], str_par_i2[int_loc + 1]) == ident_1) {
                char_loc = 'A';
                ++int_loc;
            }
        if (char_loc >= 'W' && char_loc <= 'Z')
            int_loc = 7;
        if (char_loc == 'X')
            return 1;
        if (S::compare_strings(str_par_i1, str_par_i2) > 0) {
            int_loc += 7;
            return 1;
        }
        return 0;
    }

    static int func3(int enum_par_in)
    {
        const int enum_loc = enum_par_in;
        return enum_loc == ident_3;
    }
};

}  // namespace bench::dhry
