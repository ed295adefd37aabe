#pragma once

// The Android app store a build is published in: the coin store's billing and the online parts' store pages,
// rating page and support texts both follow it, so it sits below both.
enum class StoreType { Bazaar = 0, Myket = 1 };
