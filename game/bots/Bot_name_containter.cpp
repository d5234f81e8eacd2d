/*
 * Binds the plate's label and flag image and fills whichever of them is set; a null flagCountry is
 * passed on to the image unchanged.
 */
#include "game/bots/Bot_name_containter.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

void Bot_name_containter::Fields(engine::FieldVisitor& v) {
    v.Field("txt", txt, engine::field::Required());
    v.Field("flagImg", flagImg);
}

void Bot_name_containter::Setup(const std::string& text, engine::Sprite* flagCountry) {
    if (txt) txt->SetText(text);
    if (flagImg) flagImg->SetSprite(flagCountry);
}
