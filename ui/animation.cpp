#include "ui/animation.h"

namespace volpara {

namespace {

int pictureOfKind(AnimationKind kind) {
    switch (kind) {
        case animationWarehouse:
            return 10;
        case animationBrewery:
        case animationExpansion:
            return 11;
        case animationBeerAway:
        case animationBeerArrives:
            return 12;
        default:
            return 13;
    }
}

bool isRise(AnimationKind kind) {
    return kind == animationWarehouse || kind == animationBrewery || kind == animationBeerArrives ||
           kind == animationMoneyArrives || kind == animationExpansion;
}

bool isVanish(AnimationKind kind) {
    return kind == animationBeerAway || kind == animationMoneyAway;
}

// Where a vanishing transport reappears.
AnimationKind arrivalOf(AnimationKind away) {
    return away == animationBeerAway ? animationBeerArrives : animationMoneyArrives;
}

}  // namespace

void Animation::startAnimation(int city, int targetCity, AnimationKind kind) {
    animationCity = city;
    animationTargetCity = targetCity;
    animationKind = kind;
    animationStep = 0;
    animationSteps = 25;
    timer_.setEnabled(true);
}

// Mask with AND blackens the shape, the picture with OR fills it; the black background of
// both leaves the map as it was.
void Animation::drawMasked(int picture, Rect source, int x, int y) {
    canvas_.drawPicturePart(picture + maskOffset, source, x, y, RasterOp::And);
    canvas_.drawPicturePart(picture, source, x, y, RasterOp::Or);
}

// Restores from the map picture itself, never from a remembered copy of the window.
void Animation::restoreFromMap(int mapNumber, Rect box) {
    if (mapNumber < 1 || mapNumber > 3) return;
    canvas_.drawPicturePart(mapNumber, box, box.left, box.top, RasterOp::Copy);
}

void Animation::animationTick(int mapNumber) {
    // An unknown map or city has no anchor: the phases still run their course, undrawn.
    const bool placed =
        mapNumber >= 1 && mapNumber <= 3 && animationCity >= 0 && animationCity < cityCount;
    if (placed) {
        const Point anchor = animationAnchor[mapNumber - 1][animationCity];
        animationX = anchor.x;
        animationY = anchor.y;
    }
    const int x = animationX;
    const int y = animationY;
    const int p = pictureOfKind(animationKind);

    if (isRise(animationKind)) {
        if (placed && animationKind == animationExpansion && animationStep == 0)
            drawMasked(p, Rect{0, 0, 12, pictureSize}, x, y);
        const int r = 24 - animationStep;
        if (placed) drawMasked(p, Rect{0, r, pictureSize, r + 1}, x, y + r + 1);
        if (++animationStep == animationSteps) animationKind = animationEnd;
    } else if (isVanish(animationKind)) {
        if (placed && animationStep == 0) drawMasked(p, Rect{0, 0, pictureSize, pictureSize}, x, y);
        if (placed)
            restoreFromMap(mapNumber,
                           Rect{x, y + animationStep - 1, x + pictureSize, y + animationStep + 1});
        if (++animationStep == animationSteps)
            startAnimation(animationTargetCity, 0, arrivalOf(animationKind));
    } else {
        timer_.setEnabled(false);
        if (placed) restoreFromMap(mapNumber, Rect{x, y, x + 26, y + 26});
    }
}

}  // namespace volpara
