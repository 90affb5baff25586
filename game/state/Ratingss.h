#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Ui.h"

/// The five-star widget of a rating panel.
class Ratingss : public zorvel::Component
{
    ZV_COMPONENT(Ratingss)
public:
    /// The star view.
    zorvel::Ref<zorvel::GameObject> Rating;
    /// The thank-you view.
    zorvel::Ref<zorvel::GameObject> Thankyou;
    /// The submit button, shown once a star is chosen.
    zorvel::Ref<zorvel::GameObject> submit;
    /// The star buttons; the colour of each one's image marks the star.
    zorvel::Ref<zorvel::Button> btn1;
    zorvel::Ref<zorvel::Button> btn2;
    zorvel::Ref<zorvel::Button> btn3;
    zorvel::Ref<zorvel::Button> btn4;
    zorvel::Ref<zorvel::Button> btn5;

    void onRate1();
    void onRate2();
    void onRate3();
    void onRate4();
    void onRate5();
    void onSubmit();

private:
    void rate(int stars);
};
