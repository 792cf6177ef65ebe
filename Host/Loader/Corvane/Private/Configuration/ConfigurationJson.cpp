#include "Configuration/ConfigurationJson.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace CorvaneConfigurationJson
{
namespace
{
    enum class EKind
    {
        Null,
        Bool,
        Integer,
        Number,
        String,
        Section,
        Array
    };

    EKind KindOf(const FJson& Value)
    {
        switch (Value.type())
        {
        case FJson::value_t::boolean:
            return EKind::Bool;
        // The library stores whole numbers as signed or unsigned; both count as one kind here.
        case FJson::value_t::number_integer:
        case FJson::value_t::number_unsigned:
            return EKind::Integer;
        case FJson::value_t::number_float:
            return EKind::Number;
        case FJson::value_t::string:
            return EKind::String;
        case FJson::value_t::object:
            return EKind::Section;
        case FJson::value_t::array:
            return EKind::Array;
        default:
            return EKind::Null;
        }
    }

    const char* KindName(EKind Kind)
    {
        switch (Kind)
        {
        case EKind::Bool:
            return "a bool";
        case EKind::Integer:
            return "an integer";
        case EKind::Number:
            return "a number";
        case EKind::String:
            return "a string";
        case EKind::Section:
            return "an object";
        case EKind::Array:
            return "an array";
        default:
            return "null";
        }
    }

    bool IsInt32(const FJson& Value)
    {
        // Must come first, because is_number_integer is true for unsigned numbers too, and reading
        // 18446744073709551615 as an int64 would give -1.
        if (Value.is_number_unsigned())
        {
            return Value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int32_t>::max());
        }
        if (Value.is_number_integer())
        {
            const std::int64_t Integer = Value.get<std::int64_t>();
            return Integer >= std::numeric_limits<std::int32_t>::min() &&
                   Integer <= std::numeric_limits<std::int32_t>::max();
        }
        // Expects a number, as the callers make sure. 3.0 passes, 3.5 fails the floor test and
        // 3000000000.0 the upper limit; a double holds both limits exactly.
        const double Number = Value.get<double>();
        return std::floor(Number) == Number && Number >= std::numeric_limits<std::int32_t>::min() &&
               Number <= std::numeric_limits<std::int32_t>::max();
    }

    std::string Lowered(std::string_view Text)
    {
        std::string Result(Text);
        for (char& Char : Result)
        {
            // Only ASCII letters are lowered. The bytes of other UTF-8 characters stay as they
            // are, so those must match exactly.
            if (Char >= 'A' && Char <= 'Z')
            {
                Char = char(Char - 'A' + 'a');
            }
        }
        return Result;
    }

    std::string Join(const std::string& Path, std::string_view Key)
    {
        return Path.empty() ? std::string(Key) : Path + "." + std::string(Key);
    }

    std::string Indexed(const std::string& Path, size_t Index)
    {
        return Path + "[" + std::to_string(Index) + "]";
    }

    // The result is always false, so that a check can fail and fill in the problem in a single
    // return statement.
    bool Fail(FProblem& OutProblem, std::string KeyPath, std::string Reason)
    {
        OutProblem.KeyPath = std::move(KeyPath);
        OutProblem.Reason = std::move(Reason);
        return false;
    }

    const FJson* FindIgnoringCase(const FJson& Section, std::string_view Key, std::string* OutSpelling = nullptr)
    {
        const std::string Wanted = Lowered(Key);
        // Section must be an object, since its iterators have no keys otherwise. The result points
        // into Section and lives no longer than it.
        for (auto It = Section.begin(); It != Section.end(); ++It)
        {
            if (Lowered(It.key()) == Wanted)
            {
                if (OutSpelling)
                {
                    *OutSpelling = It.key();
                }
                return &It.value();
            }
        }
        return nullptr;
    }

    // Declared early because values, arrays and sections check one another recursively.
    bool CheckValue(const FJson& Definition, const FJson& Value, const std::string& Path, FProblem& OutProblem);

    // An empty defined array takes the kind of its first given element.
    const FJson* ElementTemplate(const FJson& DefinedArray, const FJson& GivenArray)
    {
        if (!DefinedArray.empty())
        {
            return &DefinedArray.front();
        }
        return GivenArray.empty() ? nullptr : &GivenArray.front();
    }

    bool CheckArray(const FJson& Definition, const FJson& Value, const std::string& Path, FProblem& OutProblem)
    {
        // Null only if both arrays are empty, and then the loop does not run.
        const FJson* Template = ElementTemplate(Definition, Value);
        for (size_t Index = 0; Index < Value.size(); ++Index)
        {
            // With an empty defined array, a given [1, "a"] makes 1 the template and fails at
            // index 1: expected an integer, got a string.
            if (!CheckValue(*Template, Value[Index], Indexed(Path, Index), OutProblem))
            {
                return false;
            }
        }
        return true;
    }

    bool CheckSection(const FJson& Definition, const FJson& Values, const std::string& Path, FProblem& OutProblem)
    {
        // CheckValue leaves this test to the section check, and CheckValues comes here directly
        // with whatever it was given.
        if (!Values.is_object())
        {
            return Fail(OutProblem, Path, std::string("expected an object, got ") + KindName(KindOf(Values)));
        }
        std::set<std::string> SeenKeys;
        for (auto It = Values.begin(); It != Values.end(); ++It)
        {
            const std::string KeyPath = Join(Path, It.key());
            const FJson* Defined = FindIgnoringCase(Definition, It.key());
            if (!Defined)
            {
                return Fail(OutProblem, KeyPath, "no such setting");
            }
            // The parsed object holds a key of one exact spelling once, so what is caught here is
            // the same setting in two spellings, such as "Speed" and "speed".
            if (!SeenKeys.insert(Lowered(It.key())).second)
            {
                return Fail(OutProblem, KeyPath, "given twice");
            }
            if (!CheckValue(*Defined, It.value(), KeyPath, OutProblem))
            {
                return false;
            }
        }
        return true;
    }

    bool CheckValue(const FJson& Definition, const FJson& Value, const std::string& Path, FProblem& OutProblem)
    {
        const EKind Wanted = KindOf(Definition);
        const EKind Given = KindOf(Value);
        switch (Wanted)
        {
        case EKind::Section:
            return CheckSection(Definition, Value, Path, OutProblem);
        case EKind::Array:
            if (Given != EKind::Array)
            {
                break;
            }
            return CheckArray(Definition, Value, Path, OutProblem);
        case EKind::Number:
            // A whole number will do where a fraction is allowed: 2 for a default of 0.5.
            if (Given == EKind::Number || Given == EKind::Integer)
            {
                return true;
            }
            break;
        case EKind::Integer:
            // A number written as 3.0 is accepted for an integer; OverlayValue turns it into 3.
            if (Given == EKind::Integer || Given == EKind::Number)
            {
                return IsInt32(Value) || Fail(OutProblem, Path, "expected a whole number within 32 bits");
            }
            break;
        default:
            if (Given == Wanted)
            {
                return true;
            }
            break;
        }
        // Reached only when the kinds do not go together; the other branches have returned.
        return Fail(OutProblem, Path, std::string("expected ") + KindName(Wanted) + ", got " + KindName(Given));
    }

    bool CheckDefinedValue(const FJson& Value, const std::string& Path, FProblem& OutProblem)
    {
        if (Value.is_null())
        {
            return Fail(OutProblem, Path, "null is not a setting");
        }
        if (Value.is_object())
        {
            for (auto It = Value.begin(); It != Value.end(); ++It)
            {
                if (!CheckDefinedValue(It.value(), Join(Path, It.key()), OutProblem))
                {
                    return false;
                }
            }
        }
        if (Value.is_array())
        {
            for (size_t Index = 0; Index < Value.size(); ++Index)
            {
                const std::string ElementPath = Indexed(Path, Index);
                // The first element is checked by itself at index 0, before it becomes the
                // template for the others. So [1.5, 2] passes, while [1, 2.5] fails at index 1,
                // and a later section may leave out keys of the first but not add any.
                if (!CheckDefinedValue(Value[Index], ElementPath, OutProblem) ||
                    (Index > 0 && !CheckValue(Value.front(), Value[Index], ElementPath, OutProblem)))
                {
                    return false;
                }
            }
        }
        // Whole numbers must fit 32 bits in a definition too; numbers with a fraction part or
        // exponent have no such limit here.
        if (Value.is_number_integer() && !IsInt32(Value))
        {
            return Fail(OutProblem, Path, "expected a whole number within 32 bits");
        }
        return true;
    }

    // The library's message starts with its own error code in brackets; the user needs only the rest.
    std::string LibraryReason(const FJson::exception& Error)
    {
        std::string Reason = Error.what();
        const size_t Start = Reason.find("] ");
        return Start == std::string::npos ? Reason : Reason.substr(Start + 2);
    }

    // Follows the parser through the text: where it is, as a key path, and whether the nesting went too deep. A
    // container beyond the limit is dropped as it starts, so nothing that deep is ever built (copying, comparing and
    // writing a value all recurse).
    class FParseWatch
    {
    public:
        bool Keep(int Depth, FJson::parse_event_t Event, const FJson& Parsed)
        {
            using EEvent = FJson::parse_event_t;
            if (bTooDeep)
            {
                return false;
            }
            switch (Event)
            {
            case EEvent::object_start:
            case EEvent::array_start:
                if (Depth >= MaxNesting)
                {
                    bTooDeep = true;
                    DeepPath = Path();
                    return false;
                }
                Frames.push_back(FFrame{Event == EEvent::array_start, 0, std::string()});
                return true;
            case EEvent::key:
                Frames.back().Key = Parsed.get<std::string>();
                return true;
            case EEvent::object_end:
            case EEvent::array_end:
                Frames.pop_back();
                CountElement();
                return true;
            case EEvent::value:
                CountElement();
                return true;
            }
            return true;
        }

        bool IsTooDeep() const
        {
            return bTooDeep;
        }

        const std::string& TooDeepPath() const
        {
            return DeepPath;
        }

        // The value being read: "Pacewell.Steps[2]".
        std::string Path() const
        {
            std::string Result;
            for (const FFrame& Frame : Frames)
            {
                Result = Frame.bArray ? Indexed(Result, Frame.NextIndex) : Join(Result, Frame.Key);
            }
            return Result;
        }

    private:
        struct FFrame
        {
            bool bArray;
            size_t NextIndex;
            std::string Key;
        };

        void CountElement()
        {
            if (!Frames.empty() && Frames.back().bArray)
            {
                ++Frames.back().NextIndex;
            }
        }

        std::vector<FFrame> Frames;
        bool bTooDeep = false;
        std::string DeepPath;
    };

    // Sections of the definition keep their defaults for keys not given; sections that are array elements hold
    // only what is given, since the element that stands for their kind is no default of theirs.
    enum class EMissingKeys
    {
        TakeDefaults,
        Leave
    };

    FJson OverlayValue(const FJson& Definition, const FJson& Value, EMissingKeys MissingKeys);

    FJson OverlaySection(const FJson& Definition, const FJson& Values, EMissingKeys MissingKeys)
    {
        FJson Result = FJson::object();
        // Walking the definition gives the result its spelling: a given "speed" ends up under
        // "Speed" if that is how it was defined.
        for (auto It = Definition.begin(); It != Definition.end(); ++It)
        {
            if (const FJson* Given = FindIgnoringCase(Values, It.key()))
            {
                Result[It.key()] = OverlayValue(It.value(), *Given, MissingKeys);
            }
            else if (MissingKeys == EMissingKeys::TakeDefaults)
            {
                Result[It.key()] = It.value();
            }
        }
        return Result;
    }

    FJson OverlayValue(const FJson& Definition, const FJson& Value, EMissingKeys MissingKeys)
    {
        switch (KindOf(Definition))
        {
        case EKind::Section:
            return OverlaySection(Definition, Value, MissingKeys);
        case EKind::Array:
        {
            FJson Result = FJson::array();
            // A given array replaces the default one and is not merged with it: [4] over [1, 2, 3]
            // gives [4].
            const FJson* Template = ElementTemplate(Definition, Value);
            for (const FJson& Element : Value)
            {
                // Leave is passed on to whatever the element contains. With [{"A": 1, "B": 2}]
                // defined, a given [{"A": 5}] stays without B.
                Result.push_back(OverlayValue(*Template, Element, EMissingKeys::Leave));
            }
            return Result;
        }
        case EKind::Integer:
            // The cast of a float is exact only because the check has let through whole numbers
            // within 32 bits.
            return FJson(Value.is_number_float() ? std::int64_t(Value.get<double>()) : Value.get<std::int64_t>());
        case EKind::Number:
            // Stored as floating point even if given as 2, so that the result keeps the kind of
            // the definition.
            return FJson(Value.get<double>());
        default:
            return Value;
        }
    }
}

bool Parse(std::string_view Text, FJson& OutJson, FProblem& OutProblem)
{
    FParseWatch Watch;
    const FJson::parser_callback_t Callback = [&Watch](int Depth, FJson::parse_event_t Event, FJson& Parsed) {
        return Watch.Keep(Depth, Event, Parsed);
    };
    // Whatever the library throws ends here; a text nested too deep is told as such whatever follows in it.
    try
    {
        FJson Parsed = FJson::parse(Text.begin(), Text.end(), Callback);
        if (!Watch.IsTooDeep())
        {
            OutJson = std::move(Parsed);
            return true;
        }
    }
    catch (const FJson::parse_error& Error)
    {
        // A syntax error's message carries its line and column.
        if (!Watch.IsTooDeep())
        {
            return Fail(OutProblem, "", LibraryReason(Error));
        }
    }
    catch (const FJson::exception& Error)
    {
        // A number beyond a double's range, for one: the message names no place, so the key path does.
        if (!Watch.IsTooDeep())
        {
            return Fail(OutProblem, Watch.Path(), LibraryReason(Error));
        }
    }
    return Fail(OutProblem, Watch.TooDeepPath(), "nested deeper than " + std::to_string(MaxNesting) + " levels");
}

bool CheckDefinition(const FJson& Definition, FProblem& OutProblem)
{
    if (!Definition.is_object())
    {
        return Fail(OutProblem, "", std::string("expected an object, got ") + KindName(KindOf(Definition)));
    }
    // Starts with an empty path, so that reported paths begin with the top-level key.
    return CheckDefinedValue(Definition, "", OutProblem);
}

bool CheckValues(const FJson& Definition, const FJson& Values, FProblem& OutProblem)
{
    return CheckSection(Definition, Values, "", OutProblem);
}

FJson Overlay(const FJson& Definition, const FJson& Values)
{
    // Top-level settings that were not given take their defaults, and so do those in nested
    // sections outside arrays.
    return OverlaySection(Definition, Values, EMissingKeys::TakeDefaults);
}
}
