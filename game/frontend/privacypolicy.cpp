/*
 * Fills a scroll view with the privacy text once at start, then switches between the open view and
 * the button that opens it. The two click handlers are mirror images, so a control added to one
 * has to be added to the other.
 */
#include "game/frontend/privacypolicy.h"

#include "engine/core/TypeBuilder.h"
#include "engine/services/AppServices.h"
#include "engine/ui/Ui.h"
#include "game/frontend/FrontendUtil.h"

using namespace zorvel;

ZV_DEFINE_TYPE(privacypolicy)

void privacypolicy::registerType(TypeBuilder<privacypolicy>& t)
{
    t.field("scrollview", &privacypolicy::scrollview);
    t.field("crossbt", &privacypolicy::crossbt);
    t.field("privacyButton", &privacypolicy::privacyButton);

    t.operation("OnPrivacyButtonClicked", &privacypolicy::OnPrivacyButtonClicked);
    t.operation("OnExitButtonClicked", &privacypolicy::OnExitButtonClicked);
}

void privacypolicy::start()
{
    // The privacy text belongs to the build, not to the scene, so the view is filled from the settings.
    const std::string text = AppServices::privacyText();
    // Without a configured text the label keeps what the scene gave it.
    if (text.empty())
        return;
    // The text goes to the label found beneath the view; if the view or the label is missing,
    // nothing is written.
    if (auto* view = scrollview.get())
        if (auto* label = view->getComponentInChildren<Text>(true))
            label->text = text;
}

void privacypolicy::OnPrivacyButtonClicked()
{
    // The opening button hides while the view and its close button show, so the two states never
    // overlap.
    Frontend::SetActive(scrollview, true);
    Frontend::SetActive(crossbt, true);
    Frontend::SetActive(privacyButton, false);
}

void privacypolicy::OnExitButtonClicked()
{
    Frontend::SetActive(scrollview, false);
    Frontend::SetActive(crossbt, false);
    Frontend::SetActive(privacyButton, true);
}
