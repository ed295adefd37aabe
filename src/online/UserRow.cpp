/*
 * Writes one player's values into the row's widgets, skipping those that are not set. Rank and
 * stars go through the Persian digit conversion; the name is shown as given.
 */
#include "online/UserRow.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "storage/PersianNumbers.h"

void UserRow::SetValues(const std::string& rank, const std::string& name, const std::string& stars,
                        const std::optional<std::string>& medalSprite) {
    if (RankTxt) RankTxt->SetText(PersianNumbers::ToPersianNumber(rank));
    if (NameTxt) NameTxt->SetText(name);
    if (NameTxtOutline) NameTxtOutline->SetText(name);
    if (StarsTxt) StarsTxt->SetText(PersianNumbers::ToPersianNumber(stars));
    if (!Medal) return;
    // Hidden first, so a row filled again without a medal does not keep the earlier one.
    Medal->SetActive(false);
    if (medalSprite) {
        if (auto* image = Medal->GetComponent<engine::Image>()) image->SetSprite(*medalSprite);
        Medal->SetActive(true);
    }
}
