#pragma once

#include <QFileDevice>
#include <QString>

class Prompts;

// An unexpected failure as the user is told about it: a classic error number
// with its fixed description.
struct RunTimeError
{
    int number = 5;
    QString description;

    static RunTimeError fromNumber(int number);
    static RunTimeError fromFileError(QFileDevice::FileError error, int systemError);
    static RunTimeError fromErrno(int systemError);
};

// The common error report: beeps and shows the error with the exclamation icon.
void ShowRunTimeError(Prompts& prompts, const RunTimeError& error);
QString RunTimeErrorText(const RunTimeError& error);
