// Puts the process back as it was before the game started in a test: its resources, settings,
// registries, record, screen measures and language forgotten, and no platform installed. Test
// main thread only.
#pragma once

namespace RunaFrontTest {

// Call after the game, its shell and the platform they used are gone (or no longer needed).
void forgetGame();

}  // namespace RunaFrontTest
