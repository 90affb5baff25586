/*
 * Turns a tap on one of five star buttons into a coloured row and a submit button, then swaps to
 * the thank-you view on submit. Each onRate operation only passes its number to rate(). The number
 * is not stored, so onSubmit has no access to it.
 */
#include "game/state/Ratingss.h"

#include "engine/core/TypeBuilder.h"
#include "engine/services/AppServices.h"
#include "game/state/LevelFlow.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Ratingss)

void Ratingss::registerType(TypeBuilder<Ratingss>& t)
{
    t.field("Rating", &Ratingss::Rating);
    t.field("Thankyou", &Ratingss::Thankyou);
    t.field("submit", &Ratingss::submit);
    t.field("btn1", &Ratingss::btn1);
    t.field("btn2", &Ratingss::btn2);
    t.field("btn3", &Ratingss::btn3);
    t.field("btn4", &Ratingss::btn4);
    t.field("btn5", &Ratingss::btn5);

    t.operation("onRate1", &Ratingss::onRate1);
    t.operation("onRate2", &Ratingss::onRate2);
    t.operation("onRate3", &Ratingss::onRate3);
    t.operation("onRate4", &Ratingss::onRate4);
    t.operation("onRate5", &Ratingss::onRate5);
    t.operation("onSubmit", &Ratingss::onSubmit);
}

void Ratingss::onRate1()
{
    rate(1);
}
void Ratingss::onRate2()
{
    rate(2);
}
void Ratingss::onRate3()
{
    rate(3);
}
void Ratingss::onRate4()
{
    rate(4);
}
void Ratingss::onRate5()
{
    rate(5);
}

void Ratingss::rate(int stars)
{
    static constexpr glm::vec4 green{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    const Ref<Button>* buttons[] = {&btn1, &btn2, &btn3, &btn4, &btn5};
    // All five stars are repainted on every tap, so a lower second choice clears the higher ones.
    // With stars = 3, indices 0 to 2 turn green and 3 and 4 white. A missing button or image is
    // skipped.
    for (int i = 0; i < 5; ++i)
    {
        Button* b = buttons[i]->get();
        Image* star = b ? b->getComponent<Image>() : nullptr;
        if (star)
            star->color = i < stars ? green : white;
    }
    // Only a good rating is worth sending to the store page.
    if (stars >= 4)
        AppServices::openStorePage();
    LevelFlow::setActive(submit, true);
}

void Ratingss::onSubmit()
{
    LevelFlow::setActive(Rating, false);
    LevelFlow::setActive(submit, false);
    LevelFlow::setActive(Thankyou, true);
}
