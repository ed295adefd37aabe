/*
 * Gives the shell functions that open the rating page, start the four kinds of mail and reset the
 * gift code entry, looking up the current engine or manager at the moment of the call.
 */
#include "scene/GameHandOffSteps.h"

#include "engine/Engine.h"
#include "online/EmailManager.h"
#include "online/GiftCodeManager.h"
#include "online/RateUs.h"
#include "economy/StoreTypes.h"
#include "shell/HandOffSteps.h"

void GameHandOffSteps::Fill(HandOffSteps& s) {
    s.RateUs = [] {
        // The engine is needed twice: to find the store of this build and to open the rating.
        engine::Engine& engine = engine::Engine::Current();
        RateUs::Rate(engine, StoreTypes::OfBuild(engine));
    };
    s.SupportMail = [] { EmailManager::Support(engine::Engine::Current()); };
    s.StoreMail = [] { EmailManager::Store(engine::Engine::Current()); };
    s.NewLevelMail = [] { EmailManager::NewLevel(engine::Engine::Current()); };
    s.CorrectingLevelMail = [] { EmailManager::CorrectingLevel(engine::Engine::Current()); };
    s.GiftCodeReset = [] { GiftCodeManager::Instance().ResetValues(); };
}
