// What GameData::CheckDateTime asks of the time service: has a new day, week or month begun since the login
// stored in the save, and store the current login. The time service implements it; core cannot name it.
#pragma once

class DateTimeChecks {
public:
    virtual ~DateTimeChecks() = default;

    virtual bool CheckIsNewDay() = 0;
    virtual bool CheckIsNewWeek() = 0;
    virtual bool CheckIsNewMonth() = 0;
    /// Stores the current login time in the save's account record.
    virtual void UpdateLoginTime() = 0;
};
