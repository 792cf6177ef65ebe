#pragma once

// The call scope that each before-handler of a hooked function receives. A handler may call the scope, cancel
// the call or override its result; a handler that does none of these lets the call go on to the next handler
// and then to the game's function.

#include "CoreMinimal.h"

#include <type_traits>

template <typename ResultType, typename ObjectType, typename... ArgTypes>
class THookHandlerList;

// Where the chain stands: whether the call is settled and whether the running handler settled it.
class FCallScopeState
{
public:
    // Skips the rest of the chain and the game's function; a non-void call then returns a value-initialised
    // result. After the game's function has run (the handler called the scope first) it changes nothing.
    void Cancel() { Settle(); }

protected:
    void Settle()
    {
        bSettled = true;
        bHandlerDecided = true;
    }

    // The game's function ran, or a handler cancelled or overrode the call.
    bool bSettled = false;
    // The handler now running called the scope, cancelled or overrode, so its caller stops.
    bool bHandlerDecided = false;
};

// The result the scope holds: the game's, an override, or value-initialised.
template <typename ResultType>
class TCallScopeResult : public FCallScopeState
{
public:
    using FAfterResult = const ResultType&;

    // Skips the rest of the chain and the game's function; the call returns NewResult. After the scope has
    // been called it replaces the result that the game's function returned.
    void Override(ResultType NewResult)
    {
        Result = MoveTemp(NewResult);
        Settle();
    }

protected:
    template <typename GameFunctionType, typename... CallArgTypes>
    void RunGame(GameFunctionType Game, CallArgTypes&&... Args)
    {
        Result = Game(Forward<CallArgTypes>(Args)...);
    }

    ResultType CopyResult() const { return Result; }
    ResultType TakeResult() { return MoveTemp(Result); }

    template <typename HandlerType, typename... CallArgTypes>
    void RunAfter(HandlerType& Handler, CallArgTypes&&... Args) const
    {
        Handler(Result, Forward<CallArgTypes>(Args)...);
    }

private:
    std::remove_cv_t<ResultType> Result{};
};

// A reference result cannot be made up, so a handler that stops the call must override it.
template <typename ResultType>
class TCallScopeResult<ResultType&> : public FCallScopeState
{
public:
    using FAfterResult = ResultType&;

    void Cancel() = delete;

    void Override(ResultType& NewResult)
    {
        Result = &NewResult;
        Settle();
    }

protected:
    template <typename GameFunctionType, typename... CallArgTypes>
    void RunGame(GameFunctionType Game, CallArgTypes&&... Args)
    {
        Result = &Game(Forward<CallArgTypes>(Args)...);
    }

    ResultType& CopyResult() const { return *Result; }
    ResultType& TakeResult() { return *Result; }

    template <typename HandlerType, typename... CallArgTypes>
    void RunAfter(HandlerType& Handler, CallArgTypes&&... Args) const
    {
        Handler(*Result, Forward<CallArgTypes>(Args)...);
    }

private:
    ResultType* Result = nullptr;
};

template <>
class TCallScopeResult<void> : public FCallScopeState
{
protected:
    template <typename GameFunctionType, typename... CallArgTypes>
    void RunGame(GameFunctionType Game, CallArgTypes&&... Args)
    {
        Game(Forward<CallArgTypes>(Args)...);
    }

    void CopyResult() const {}
    void TakeResult() {}

    template <typename HandlerType, typename... CallArgTypes>
    void RunAfter(HandlerType& Handler, CallArgTypes&&... Args) const
    {
        Handler(Forward<CallArgTypes>(Args)...);
    }
};

template <typename ResultType, typename ObjectType, typename... ArgTypes>
class TCallScope : public TCallScopeResult<ResultType>
{
public:
    TCallScope(const TCallScope&) = delete;
    TCallScope& operator=(const TCallScope&) = delete;

    // Runs the rest of the chain and the game's function now, with these arguments, and returns the result.
    // Neither runs again when the handler returns; calling the scope a second time only returns the result.
    ResultType operator()(ArgTypes... Args)
    {
        if (!this->bSettled)
        {
            RunFrom(Running + 1, Args...);
        }
        this->bHandlerDecided = true;
        return this->CopyResult();
    }

private:
    using FList = THookHandlerList<ResultType, ObjectType, ArgTypes...>;
    using FGameFunction = ResultType (*)(ObjectType*, ArgTypes...);
    friend FList;

    TCallScope(FList& InList, FGameFunction InGame, ObjectType* InObject)
        : List(InList), Game(InGame), Object(InObject), NumBefore(InList.Before.Num())
    {
    }

    // Runs the before-handlers from First on; the game's function runs when none of them settles the call.
    void RunFrom(int32 First, ArgTypes&... Args)
    {
        for (int32 Index = First; Index < NumBefore; ++Index)
        {
            // Entries are heap objects, so a handler added meanwhile cannot move the one that runs.
            auto& Entry = *List.Before[Index];
            if (Entry.bRemoved)
            {
                continue;
            }
            Running = Index;
            this->bHandlerDecided = false;
            Entry.Handler(*this, Object, Args...);
            if (this->bHandlerDecided)
            {
                return;
            }
        }
        this->bSettled = true;
        this->RunGame(Game, Object, Args...);
    }

    FList& List;
    FGameFunction Game;
    ObjectType* Object;
    // Handlers added while this call runs wait for the next call.
    int32 NumBefore;
    int32 Running = -1;
};
