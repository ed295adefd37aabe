/*
 * Registers the hand-off steps so that Instance can return them.
 */
#include "shell/HandOffSteps.h"

#include "engine/Instance.h"

HandOffSteps& HandOffSteps::Instance() { return engine::InstanceOf<HandOffSteps>(); }

void HandOffSteps::Awake() { GetScene().RegisterInstance(this); }
