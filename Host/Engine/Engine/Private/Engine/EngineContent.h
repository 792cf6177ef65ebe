#pragma once

// The engine's own content that modules load by path, made in memory since there are no asset files.
void AddEngineContent();
