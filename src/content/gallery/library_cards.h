// The gallery's card for the library's pieces that no screen of the game uses: a template's own tweener
// and one-line tweens, a show and hide awaited by a routine, a component bound by marks, a second sound
// source, and the update prompt reached through its link.
#pragma once

namespace tarnbury {
class Object;
}  // namespace tarnbury

namespace tarnbury::gallery {

// Adds the card to `page`.
void LibraryCard(Object& page);
// The card's row of tweens, built in a file of its own: the tween library and the show-and-hide animator
// each have a property tween type of that name, which one file cannot see both of.
void TweenRow(Object& body);

}  // namespace tarnbury::gallery
