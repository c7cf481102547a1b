#pragma once

#include "MainWindowTests/MainWindowTesting.h"
#include "ModelFixture.h"

#include "Ostrel/Features/MainWindow/AppRootView.h"
#include "Ostrel/Infrastructure/System/StoredUserDefaults.h"
#include "ViewKit/StoredDefaults.h"

#include <QComboBox>

#include <memory>

namespace settingstest {

// A settings page in the main window's root, tall enough that every row is on screen, on a model
// of the model tests' fixture.
class SettingsPageTest : public modeltest::ModelTest {
protected:
    std::unique_ptr<mainwindowtest::Shown> show(ostrel::AppPage page, const QString& loaded)
    {
        model->appPage = page;
        ostrel::AppModel* m = model.get();
        viewkit::StoredDefaults* d = &stored;
        auto shown = std::make_unique<mainwindowtest::Shown>(
            [m, d] { return viewkit::View(ostrel::AppRootView {m}).environment<viewkit::StoredDefaultsKey>(d); },
            QSize(1080, 3400));
        EXPECT_TRUE(shown->showsSoon(loaded)) << loaded.toStdString();
        return shown;
    }
    // Taps the control labelled `label` and lets the page update.
    static void tap(mainwindowtest::Shown& shown, const QString& label)
    {
        shown.view.layoutNow();
        const viewkit::Element* control = shown.find(label);
        ASSERT_TRUE(control) << label.toStdString();
        shown.driver.tap(*control);
        shown.view.layoutNow();
    }
    // Chooses `option` in the pop-up labelled `label`, as a person picking from its list does.
    static void choose(mainwindowtest::Shown& shown, const QString& label, const QString& option)
    {
        shown.view.layoutNow();
        const viewkit::Element* picker = shown.driver.root().findAccessibilityLabel(label);
        ASSERT_TRUE(picker) << label.toStdString();
        auto* box = qobject_cast<QComboBox*>(shown.view.hostedWidget(*picker));
        ASSERT_TRUE(box) << label.toStdString();
        const int index = box->findText(option);
        ASSERT_GE(index, 0) << option.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
        shown.driver.wait(0);
    }
    // Whether a text or label shows once the page has settled.
    static bool shows(mainwindowtest::Shown& shown, const QString& labelOrText)
    {
        shown.driver.wait(0);
        shown.view.layoutNow();
        return shown.find(labelOrText) != nullptr;
    }

    ostrel::StoredUserDefaults stored {platform.userDefaults};
};

} // namespace settingstest
