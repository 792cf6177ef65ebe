#include "SocketLoopbackOnly.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // No test may send a packet beyond this machine.
    FSocketLoopbackOnly::Enable();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
