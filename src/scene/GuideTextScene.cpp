/*
 * Builds the guided-text dialog and the help prompt on the game panel, and hands their objects to
 * the two managers that show them. The texts and button groups are all made up front and start
 * hidden, so the managers only have to switch objects on and off. They are told apart by their
 * position in the managers' lists, which makes the order of creation part of the contract.
 */
#include "scene/GuideTextScene.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "scene/GameScene.h"
#include "scene/UiKit.h"
#include "shell/GuideTextSteps.h"
#include "shell/HelpMessageManager.h"
#include "shell/MessageManager.h"
#include "shell/TextMessageManager.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// The guided texts by number; 8 is not used.
const char* const Texts[TextMessageManager::TextCount] = {
    "به پندوری خوش آمدی! ایموجی‌ها را ببین، "
    "کلمه‌ای را که نشان می‌دهند حدس بزن "
    "و با دکمه‌های حروف در جدول بساز.",
    "حرفی را اشتباه گذاشتی؟ روی خانه‌اش بزن "
    "تا برگردد؛ دکمه پاک کردن همه خانه‌ها "
    "را خالی می‌کند.",
    "گیر کردی؟ با دکمه راهنما و چند سکه "
    "می‌توانی یک حرف را ببینی "
    "یا حروف اضافه را برداری.",
    "آفرین! همه مرحله‌های این بخش را تمام کردی. "
    "مرحله‌های تازه به زودی می‌رسند.",
    "بخش ضرب‌المثل‌ها باز شد! "
    "این بار جواب را کلمه به کلمه بساز.",
    "جدول امتیاز باز شد! "
    "ببین میان بازیکن‌ها چندم هستی.",
    "بخش فیلم و سریال باز شد! اسم فیلم‌ها "
    "و سریال‌ها را از روی ایموجی‌ها حدس بزن.",
    "جواب این بخش اسم یک فیلم یا سریال است. "
    "راهنمای اطلاعات بیشتر هم درباره فیلم "
    "چیزی می‌گوید.",
    "",
    "چالش پندوری باز شد! کارت چالش بساز "
    "و دوستانت را به حدس زدن دعوت کن.",
    "بخش زمان‌دار باز شد! در زمان محدود "
    "هر چند کلمه که می‌توانی حدس بزن.",
};

// Fills the Text dialog's card with one hidden holder per text and three hidden button groups.
void BuildTextDialog(engine::Scene& scene, TextMessageManager& texts) {
    const auto& c = UiKit::Colors();
    GameObject* card =
        scene.Find("Game/Canvas/Messages/" + MessageManager::MessageName(MessageManager::Message::Text) + "/Card");
    // With no card both lists stay as they were, though the manager itself exists.
    if (!card) return;
    UiKit::Picture(*card, "Icon", "Emojis/1f4a1", {0, -130}, {84, 84});
    // Sized in full before the loop so that a text's number is also its index, even after a
    // skipped one.
    texts.TxtsTextMessage.assign(TextMessageManager::TextCount, nullptr);
    for (int i = 0; i < TextMessageManager::TextCount; ++i) {
        // A skipped text leaves its slot null, so readers of the list must allow for that. The
        // test reads the first character, so no entry of Texts may be a null pointer.
        if (Texts[i][0] == '\0') continue;
        GameObject& holder = UiKit::Node(*card, "Txt" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {400, 170});
        auto& t = holder.AddComponent<engine::RtlText>();
        t.text = Texts[i];
        t.fontSize = UiKit::BodySize;
        t.color = c.text;
        holder.SetActive(false);
        texts.TxtsTextMessage[static_cast<std::size_t>(i)] = &holder;
    }
    // Makes a hidden group and appends it to the manager's list, so the calls below must stay in
    // the order Btns0, Btns1, Btns2. Capturing by reference is fine here because the lambda is
    // used only within this function.
    auto group = [&](const std::string& name) -> GameObject& {
        GameObject& g = UiKit::Node(*card, name, {0.5f, 0.5f}, {0, 150}, {420, 70});
        g.SetActive(false);
        texts.BtnsTextMessage.push_back(&g);
        return g;
    };
    // The button functions outlive this call, so they copy this pointer.
    TextMessageManager* t = &texts;
    UiKit::MakeButton(group("Btns0"), "OkBtn", "باشه", {0, 0}, {220, 64}, "MessageManager.TextMessage(false)",
                      [] { MessageManager::Instance().TextMessage(false); });
    // Two buttons of 190 with centres 200 apart leave a gap of 10 between them.
    GameObject& completed = group("Btns1");
    UiKit::MakeButton(
        completed, "RateBtn", "امتیاز می‌دهم", {100, 0}, {190, 64}, "TextMessageManager.RateUsBtn",
        [t] { t->RateUsBtn(); }, c.accent);
    UiKit::MakeButton(completed, "ShareBtn", "اشتراک", {-100, 0}, {190, 64}, "TextMessageManager.ShareScreenshot",
                      [t] { t->ShareScreenshot(); });
    UiKit::MakeButton(
        group("Btns2"), "GoBtn", "بزن بریم", {0, 0}, {240, 64}, "TextMessageManager.LetsGoBtn", [t] { t->LetsGoBtn(); },
        c.success);
}

// Puts the hidden prompt on the game panel rather than in the dialog layer, and gives the manager
// a pointer to it. A missing panel throws here, unlike a missing dialog card.
void BuildHelpPrompt(engine::Scene& scene, HelpMessageManager& help) {
    const auto& c = UiKit::Colors();
    GameObject& panel = GameScene::Panel(scene, "GamePanel");
    GameObject& prompt = UiKit::Card(panel, "HelpMessage", {0, 0}, {300, 64}, c.accent, 20);
    // Both anchors meet at the middle of one edge, so the prompt keeps its size when the panel
    // stretches, and the offset of 375 counts from that edge.
    prompt.Rect().anchorMin = prompt.Rect().anchorMax = {0.5f, 0};
    prompt.Rect().anchoredPosition = {0, 375};
    auto& txt = UiKit::Label(prompt, "Txt", "گیر کردی؟ از راهنما کمک بگیر!", UiKit::SmallSize, c.text);
    txt.bold = true;
    prompt.SetActive(false);
    help.helpMessageObject = &prompt;
}

} // namespace

// Both managers are created first, as the two helpers write the finished objects into them.
void GuideTextScene::Build(engine::Scene& scene) {
    GameObject& managers = GameScene::Managers(scene);
    auto& texts = managers.AddChild("TextMessageManager").AddComponent<TextMessageManager>();
    auto& help = managers.AddChild("HelpMessageManager").AddComponent<HelpMessageManager>();
    BuildTextDialog(scene, texts);
    BuildHelpPrompt(scene, help);
}
