// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A screen test started by hand (build/default/tests/tst_navigation) runs on
// the platform CTest gives it: Qt's offscreen platform, which needs no X
// server and draws the same pixels everywhere, unless QT_QPA_PLATFORM says
// otherwise (QT_QPA_PLATFORM=xcb shows the windows on the desktop). QTEST_MAIN
// builds the QApplication, which picks the platform, before any test function
// runs, so the choice is made by a static object, before main().
//
// A test whose screen matters names it at build time: tst_failure_messages is
// built with SCREEN_TEST_PLATFORM set to the offscreen platform with a
// 1024 × 768 screen.

#include <QtGlobal>

#ifndef SCREEN_TEST_PLATFORM
#define SCREEN_TEST_PLATFORM "offscreen"
#endif

namespace {

const struct OffscreenPlatform
{
    OffscreenPlatform()
    {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", SCREEN_TEST_PLATFORM);
    }
} offscreenPlatform;

} // namespace
