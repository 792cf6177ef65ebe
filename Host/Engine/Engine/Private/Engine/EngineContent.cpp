/*
 * Creates the built-in plane mesh in memory and registers it under its path, so that loading by
 * that path finds it.
 */
#include "Engine/EngineContent.h"

#include "Engine/HostAssetRegistry.h"
#include "Engine/StaticMesh.h"

namespace
{
    // The engine's basic plane: 100 units square, flat on its XY plane around its origin.
    void AddBasicPlane()
    {
        const TCHAR* const Path = TEXT("/Engine/BasicShapes/Plane.Plane");
        UStaticMesh* Plane = FindObject<UStaticMesh>(nullptr, Path);
        // A plane left from an earlier engine start is reused, and its bounds are simply set
        // again.
        if (Plane == nullptr)
        {
            Plane = NewObject<UStaticMesh>(CreatePackage(TEXT("/Engine/BasicShapes/Plane")), UStaticMesh::StaticClass(),
                                           TEXT("Plane"), RF_Public | RF_Standalone);
        }
        Plane->SetBounds(FBoxSphereBounds(FBox(FVector(-50.0, -50.0, 0.0), FVector(50.0, 50.0, 0.0))));
        // Registering also roots the mesh, so it survives garbage collection while unused.
        FHostAssetRegistry::Get().AddLoadedObject(Plane);
    }
}

void AddEngineContent()
{
    AddBasicPlane();
}
