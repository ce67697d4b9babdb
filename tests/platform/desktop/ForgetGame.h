// Puts the process back as it was before the real game started in a test: its resources,
// settings, registries, record and screen measures forgotten. Test main thread only.
#pragma once

namespace ShellTest {

// Call after the game and its shell are gone.
void forgetGame();

}  // namespace ShellTest
