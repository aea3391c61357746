// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDevice>
#include <QString>

namespace Chirpwise {

class Prompts;

// An unexpected failure as the user is told about it: an error number with its
// fixed description, so that every report of the same failure reads the same.
struct RunTimeError
{
    // The numbers of the errors the program reports.
    enum Number : int
    {
        InvalidCall = 5,
        FileNotFound = 53,
        DeviceIoError = 57,
        DiskFull = 61,
        PermissionDenied = 70,
        PathFileAccessError = 75,
        PathNotFound = 76,
    };

    int number = InvalidCall;
    QString description;

    static RunTimeError fromNumber(int number);
    static RunTimeError fromFileError(QFileDevice::FileError error, int systemError);
    static RunTimeError fromErrno(int systemError);
};

// The common error report: beeps and shows the error with the exclamation icon.
void ShowRunTimeError(Prompts& prompts, const RunTimeError& error);
QString RunTimeErrorText(const RunTimeError& error);

} // namespace Chirpwise
