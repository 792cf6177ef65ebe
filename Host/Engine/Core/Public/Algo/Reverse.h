#pragma once

// Reverses any contiguous container that offers GetData and Num, or a plain array.

#include "CoreTypes.h"
#include "Templates/UnrealTemplate.h"

namespace Algo
{
    template <typename T>
    void Reverse(T* Data, int32 Num)
    {
        for (int32 Front = 0, Back = Num - 1; Front < Back; ++Front, --Back)
        {
            Swap(Data[Front], Data[Back]);
        }
    }

    template <typename T, SIZE_T Num>
    void Reverse(T (&Array)[Num])
    {
        Reverse(Array, int32(Num));
    }

    template <typename ContainerType>
    void Reverse(ContainerType& Container)
    {
        Reverse(Container.GetData(), int32(Container.Num()));
    }
}
