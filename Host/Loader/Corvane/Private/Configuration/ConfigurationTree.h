#pragma once

// Builds a configuration's property tree from its effective JSON, and brings an existing tree up to date so that
// each property whose value changes raises its value-changed event.

#include "CoreMinimal.h"
#include "Configuration/ConfigurationJson.h"

class UConfigPropertySection;
class UObject;

namespace CorvaneConfigurationTree
{
    UConfigPropertySection* Build(UObject* Outer, const CorvaneConfigurationJson::FJson& Section);

    // False, changing nothing, when the tree does not have the shape of the JSON (its definition changed).
    bool Apply(UConfigPropertySection& Root, const CorvaneConfigurationJson::FJson& Section);
}
