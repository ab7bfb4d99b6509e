/*
 * Writes the label only when the money differs from the last value shown; enabling forgets that
 * value, so the next refresh writes again.
 */
#include "Scripts/UI/BalanceLabel.hpp"

#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/UI/NumberFormat.hpp"
#include "engine/ui/Text.hpp"

void BalanceLabel::onEnabled() {
    shown_.reset();
    Refresh();
}

void BalanceLabel::onFrame() {
    Refresh();
}

void BalanceLabel::Refresh() {
    engine::Text* label = text.get();
    if (!userSO || !label || shown_ == userSO->moneyAmount) return;
    shown_ = userSO->moneyAmount;
    label->setText(FormatNumber(*shown_, "N0"));
}
