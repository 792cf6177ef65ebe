/*
 * Keeps a process-wide map from ids to patch points, which enter it when constructed and leave it
 * when destroyed, for lookup by id and for restoring all of them at once.
 */
#include "Patching/PatchPoint.h"

#include <map>
#include <string_view>

namespace
{
    // Keyed by views of the ids, which live as long as their points.
    std::map<std::u16string_view, FPatchPoint*>& Registry()
    {
        // Built on first use, so points that are statics of other files can register during
        // startup.
        static std::map<std::u16string_view, FPatchPoint*> Points;
        return Points;
    }
}

FPatchPoint::FPatchPoint(const TCHAR* InId)
    : Id(InId)
{
    // With a duplicate id emplace keeps the first point, and the later one cannot be found.
    Registry().emplace(Id, this);
}

FPatchPoint::~FPatchPoint()
{
    const auto Found = Registry().find(Id);
    // A duplicate that was not registered must leave the first point's entry alone.
    if (Found != Registry().end() && Found->second == this)
    {
        Registry().erase(Found);
    }
}

FPatchPoint* FPatchPoint::Find(const TCHAR* Id)
{
    if (Id == nullptr)
    {
        return nullptr;
    }
    const auto Found = Registry().find(Id);
    return Found != Registry().end() ? Found->second : nullptr;
}

void FPatchPoint::RestoreAll()
{
    for (const auto& [PointId, Point] : Registry())
    {
        Point->Restore();
    }
}
