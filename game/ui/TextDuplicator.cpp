/*
 * Sets the sample's text only when it differs from the reference, sparing needless SetText calls.
 */
#include "game/ui/TextDuplicator.h"

namespace tw {

void TextDuplicator::Update() {
    engine::ui::Text* from = textReference.get();
    engine::ui::Text* to = textSample.get();
    if (from && to && to->text() != from->text()) to->SetText(from->text());
}

}  // namespace tw
