// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace Chirpwise {

// Driving a real copy of the program on the test display, as a user would:
// xdotool finds its windows and sends keys to them; pactl tells what it plays.

// Runs xdotool and returns its standard output, or nothing when it fails (a
// search that finds no window fails).
QString XDoTool(const QStringList& arguments);
// The visible windows of the process whose title is exactly `title`.
QStringList Windows(const QProcess& process, const QString& title);
// A window titled `title` other than `known`, or nothing.
QString OtherWindow(const QProcess& process, const QString& title, const QString& known = {});
// Gives `window` the keyboard focus (there is no window manager to do it) and
// presses `keys` in it.
void PressIn(const QString& window, const QString& keys);

bool Running(const QProcess& process);
bool EndedCleanly(const QProcess& process);
// Kills those of `processes` still running, waits for them and forgets them all.
void EndAll(std::vector<std::unique_ptr<QProcess>>& processes);

// What the sound server tells of a stream that `process` plays, or nothing.
QString SinkInput(const QProcess& process);
// True while the sound server plays a stream of `process`.
bool PlaysSound(const QProcess& process);

} // namespace Chirpwise
