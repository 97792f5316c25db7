# Read by ctest after the discovered display tests: a whole match played on
# a software-rendered display from the title on keeps to its waits only on a
# machine that has its cores to spare, so it runs with no other test beside
# it; so do the editor's, whose presses wait on many screens in turn, and
# the language page's, whose single row step must land on French, and the
# 2D page's, which walks the conditions page, the system menu and the 2D page
# on the way into a match, and the colour page's, whose pull-down steps are
# read back frame by frame.
set_tests_properties(GameOnADisplay.AMatchFromTheMenusPlaysToFullTimeAndBackToTheTopMenu
                     PauseOnADisplay.HalfTimeShowsTheBreakStatisticsDecideStartsTheSecondHalfAndFullTimeTheResult
                     PauseOnADisplay.ASubstitutionPlannedInThePauseMenuReachesTheMatchAsPending
                     PauseOnADisplay.APlannedSubstitutionIsShownAtTheTouchLineWithTheFourthOfficialAndHisBoard
                     GameOnADisplay.TheEditorBeforeTheMatchChangesBothElevensAndTheMatchFieldsThem
                     EditorOnADisplay.TheComputersSideEditedBeforeTheMatchPlaysThatFormation
                     EditorOnADisplay.AFormationEditedFromThePauseMenuPlaysOnResume
                     SystemMenuOnADisplay.FrenchOnTheLanguagePageReloadsTheMenusInFrench
                     SystemMenuOnADisplay.TheClockSwitchedOffOnThe2dPageIsMissingFromTheNextMatch
                     SystemMenuOnADisplay.RedPlusSixInThePullDownReddensTheFrameAndADiscardRestoresIt
                     PROPERTIES RUN_SERIAL TRUE)
# Two copies of the match that wait on each other's datagrams: a copy
# starved of its core for ten seconds counts as gone, and the hostile
# datagrams' and the pause's waits are measured; the goal's copies load
# the goal scene's files while the other waits on them.
set_tests_properties(LinkedMatch.AMachineSwitchedOffEndsTheMatchOnTheOther
                     LinkedMatch.AfterAGoalBothCopiesKickOffTogetherAndPlayOn
                     LinkedMatch.AHundredThousandHostileDatagramsChangeNothingInEitherCopy
                     LinkedMatch.TheSessionsPauseHookHoldsTheMatchAndItsResumeHookPlaysOn
                     PROPERTIES RUN_SERIAL TRUE)
