#pragma once

// Names one of the three axes of a frame.
namespace EAxis
{
enum Type
{
    None,
    X,
    Y,
    Z,
};
}
