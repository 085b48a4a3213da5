#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "frontends/headless/headless_platform.h"
#include "setup/settings_file.h"
#include "test_setup_temp_dir.h"
#include "ui/main_window.h"

namespace volpara::test {

using Lines = std::vector<std::string>;

// The headless services that print, all into one transcript the test reads back. The file
// dialogs and the canvas are the holder's: the file dialogs ask through whatever stands in front
// of the dialogs, and a canvas that writes its calls down suits only a window that draws little.
struct HeadlessServices {
    std::ostringstream out;
    headless::Transcript transcript{out};
    headless::HeadlessDialogs dialogs{transcript};
    headless::HeadlessHelp help{transcript};
    headless::HeadlessAudio audio{&transcript};
    headless::HeadlessTimer timer;
    headless::HeadlessWindowHost host{transcript};

    // What was printed since the last call, a line each.
    Lines lines() {
        Lines result;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        out.str("");
        return result;
    }
};

// A main window on them, as volpara-cli runs it, with a canvas that writes its calls down; the
// holder creates it.
struct HeadlessMainWindow : HeadlessServices {
    explicit HeadlessMainWindow(SettingsFile settings)
        : window(Platform{dialogs, files, help, canvas, audio, timer, host}, std::move(settings)) {}

    headless::HeadlessFileDialogs files{dialogs};
    headless::RecordingCanvas canvas;
    MainWindow window;
};

// A main window whose settings file lies in the test's folder, beside whatever the test saves.
struct MainWindowTest : ::testing::Test, TestFolder, HeadlessMainWindow {
    MainWindowTest() : HeadlessMainWindow(SettingsFile(path("volpara!.ini"))) {}
};

}  // namespace volpara::test
