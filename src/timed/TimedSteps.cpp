/*
 * Instance finds the component that Awake registered with its scene.
 */
#include "timed/TimedSteps.h"

#include "engine/Instance.h"

TimedSteps& TimedSteps::Instance() { return engine::InstanceOf<TimedSteps>(); }

void TimedSteps::Awake() { GetScene().RegisterInstance(this); }
