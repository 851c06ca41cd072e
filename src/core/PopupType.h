#pragma once
// The popups of the home screen.
enum class PopupType { Store, DailyReward, LuckySpin, RateUs, UnlockSkin, Treasure, Shop };
