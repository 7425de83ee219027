// Following an import jump to the kernel behind it, on made-up code: a jump
// gives its slot's function; anything else, including bytes that only begin
// like a jump where readable memory ends, is the address itself.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>

#include "guarded_frame.h"
#include "kernel_address.h"

namespace {

using zova::FollowImportJump;
using zova_test::Guard;
using zova_test::GuardedBuffer;

uint32_t ZOVA_CALL Behind(const RenderSlice*) { return 0; }

KernelProc At(const uint8_t* code) { return reinterpret_cast<KernelProc>(const_cast<uint8_t*>(code)); }

// Writes `jmp dword ptr [slot]` at code.
void WriteJump(uint8_t* code, const void* slot) {
    code[0] = 0xFF, code[1] = 0x25;
    std::memcpy(code + 2, &slot, 4);
}

TEST(FollowImportJump, GivesTheSlotsFunctionForAJump) {
    static KernelProc slot = Behind;
    uint8_t code[8] = {};
    WriteJump(code, &slot);
    EXPECT_EQ(Behind, FollowImportJump(At(code)));
}

TEST(FollowImportJump, GivesAnythingElseBackAsItIs) {
    EXPECT_EQ(Behind, FollowImportJump(Behind));
    EXPECT_EQ(nullptr, FollowImportJump(nullptr));
    const uint8_t callNotJump[8] = {0xFF, 0x15, 0, 0, 0, 0};  // call dword ptr [..]
    EXPECT_EQ(At(callNotJump), FollowImportJump(At(callNotJump)));
}

// Bytes that start a jump where the memory ends, and a jump through a slot
// nothing may read: the no-access page after the buffer must not be touched.
TEST(FollowImportJump, NeverReadsPastReadableMemory) {
    GuardedBuffer end(16, Guard::After);
    uint8_t* last = end.bytes() + end.size();
    for (const int readable : {1, 2, 5}) {
        SCOPED_TRACE(readable);
        uint8_t* code = last - readable;
        std::memset(code, 0, readable);
        code[0] = 0xFF;
        if (readable > 1) code[1] = 0x25;
        EXPECT_EQ(At(code), FollowImportJump(At(code)));
    }
    uint8_t* code = end.bytes();
    WriteJump(code, last);  // the slot is the no-access page itself
    EXPECT_EQ(At(code), FollowImportJump(At(code)));
    WriteJump(code, last - 2);  // the slot's last two bytes lie in it
    EXPECT_EQ(At(code), FollowImportJump(At(code)));
}

}  // namespace
