#include "shell/SaveFailureToast.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"

void SaveFailureToast::Awake() { GetScene().RegisterInstance(this); }

void SaveFailureToast::Update() {
    if (!Toast) return;
    const bool failing = GetEngine().Prefs().Status().failing;
    // Only a change touches the tree, so a still frame stays still.
    if (Toast->ActiveSelf() != failing) Toast->SetActive(failing);
}

bool SaveFailureToast::Shown() const { return Toast && Toast->ActiveSelf(); }
