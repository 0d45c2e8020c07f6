#pragma once

// Makes sure the product's per-user folder "VERezodadod" exists in the
// roaming application-data folder (one level; failures are ignored). The
// install report is kept there.
void EnsureUserDataFolder();
