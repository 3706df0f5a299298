// The gallery's cards for the small widgets: number and text labels bound to properties, fields that keep
// a letter case, a slider and tabs; and the health bar, the tap ring, a link, a growing box and the
// behaviours that republish their object's life.
#pragma once

namespace tarnbury {

class Object;

namespace gallery {

void TextWidgetsCard(Object& page);
void SmallWidgetsCard(Object& page);
// A car that drives to and fro through a gate whose trigger counts it; the gate's bar is coloured alone.
void GateCard(Object& page);
// The cross-promotion's video, from remote settings of the card's own; a tap on it opens the store page.
void PromoVideoCard(Object& page);
// A strip of a panel over the top of the page, opened by one button and closed by name by another.
void BannerCard(Object& page);
// The lamp on a video button: lit and pulsing while a video is ready, grey otherwise.
void AdvertLight(Object& lamp);

}  // namespace gallery
}  // namespace tarnbury
