#pragma once

// The app store a build is published in; it selects billing, store pages, rating and support texts.
enum class StoreType { Bazaar = 0, Myket = 1 };
