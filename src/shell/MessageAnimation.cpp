/*
 * Switches the dialog's animator through one "Open" flag, which IsClosing reads back, and hides
 * the object after the closing has had CloseSeconds to play.
 */
#include "shell/MessageAnimation.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

void MessageAnimation::Play(bool open) {
    if (MessageAnim) MessageAnim->SetBool("Open", open);
}

void MessageAnimation::CloseMessage() { StartRoutine(CloseMessageIE()); }

bool MessageAnimation::IsClosing() const {
    return Object().ActiveInHierarchy() && MessageAnim && !MessageAnim->GetBool("Open");
}

engine::Routine MessageAnimation::CloseMessageIE() {
    Play(false);
    co_await engine::WaitForSeconds{CloseSeconds};
    Object().SetActive(false);
}
