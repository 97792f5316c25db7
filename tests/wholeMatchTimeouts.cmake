# Read by ctest after the discovered match tests: a whole match played
# twice, or a game driven from its start on a software-rendered display
# (40-50 s alone, several times that beside a full parallel run), needs a
# wider hang guard than the two minutes every other test gets (and wider
# again in a sanitizer build, by the factor the configuration wrote before
# this file).
if(NOT DEFINED KLV_TEST_TIMEOUT_FACTOR)
  set(KLV_TEST_TIMEOUT_FACTOR 1)
endif()
math(EXPR klv_whole_match_timeout "600 * ${KLV_TEST_TIMEOUT_FACTOR}")
set_tests_properties(WholeMatchTest.TwoRunsWithOneSeedPlayTheSameMatch
                     WholeMatchTest.TheMatchKeepsItsRulesToFullTime
                     RetryWholeMatch.RetriesAtThreeMomentsEndInTheUninterruptedMatch
                     WholeMatchIncidents.EveryStoppageGoesBackToPlay
                     MatchFeeds.MinutesTouchesAndGoalsReachTheListenersTheStatisticsAndTheHighlights
                     GameOnADisplay.AGoalOnCueIsCelebratedOnTheScreen
                     GameOnADisplay.AGoalsReplayDrawsThePlayersAtTheirRecordedPlaces
                     GameOnADisplay.AGoalsOverviewShowsTheReplayBannerAndItsControlPanel
                     GameOnADisplay.TheExhibitionPagesLeadFromTheTopMenuIntoAMatch
                     GameOnADisplay.TheEditorBeforeTheMatchChangesBothElevensAndTheMatchFieldsThem
                     EditorOnADisplay.TheComputersSideEditedBeforeTheMatchPlaysThatFormation
                     EditorOnADisplay.AFormationEditedFromThePauseMenuPlaysOnResume
                     PauseOnADisplay.ThePauseMenusPlayerSettingPageShowsThePortsWhereTheyStand
                     SystemMenuOnADisplay.TheConditionsPageOpensTheSystemMenuWithItsSevenEntries
                     SystemMenuOnADisplay.FrenchOnTheLanguagePageReloadsTheMenusInFrench
                     SystemMenuOnADisplay.RedPlusSixInThePullDownReddensTheFrameAndADiscardRestoresIt
                     SystemMenuOnADisplay.TheClockSwitchedOffOnThe2dPageIsMissingFromTheNextMatch
                     TitleOnADisplay.LeftIdleTheTitlePlaysTheDemonstrationUntilTheStartKey
                     PauseOnADisplay.ThePauseKeyFreezesTheMatchUnderThePauseMenuAndCancelPlaysOn
                     PauseOnADisplay.APauseWhileHisKickOffWaitsLeavesTheKickOffHisToTake
                     PauseOnADisplay.HalfTimeShowsTheBreakStatisticsDecideStartsTheSecondHalfAndFullTimeTheResult
                     PauseOnADisplay.ASubstitutionPlannedInThePauseMenuReachesTheMatchAsPending
                     TeamSettingsPlay.PassingShortMakesMorePasses
                     LinkedMatch.TwoCopiesAgreeOverALossyLink
                     LinkedMatch.ALossyLinkChangesNothingInEitherCopy
                     ComputerSubstitution.AHurtPlayerIsReplacedByTheComputer
                     SideFairness.GoalsFollowTheSquadsNotTheSide
                     WholeMatchStatsTest.EveryFoulOffsideFreeKickAndCornerReachesTheLogAndTheStatistics
                     PROPERTIES TIMEOUT ${klv_whole_match_timeout})
# The substitution shown on a display waits for the match's next stoppage,
# which can be the second half's kick-off: a whole first half and its break
# on a software-rendered display before the scene's own checks.
math(EXPR klv_substitution_display_timeout "1000 * ${KLV_TEST_TIMEOUT_FACTOR}")
set_tests_properties(PauseOnADisplay.APlannedSubstitutionIsShownAtTheTouchLineWithTheFourthOfficialAndHisBoard
                     PROPERTIES TIMEOUT ${klv_substitution_display_timeout})
# So does the whole match from the menus: its wait for full time is the
# match's own, as long as the match moves, and a software-rendered display
# on a busy machine plays it at a fraction of the frame rate.
set_tests_properties(GameOnADisplay.AMatchFromTheMenusPlaysToFullTimeAndBackToTheTopMenu
                     PROPERTIES TIMEOUT ${klv_substitution_display_timeout})
# The pressing comparison plays twenty three-minute matches (some four
# minutes alone on a loaded machine).
math(EXPR klv_settings_play_timeout "1200 * ${KLV_TEST_TIMEOUT_FACTOR}")
set_tests_properties(TeamSettingsPlay.PressingHighWinsTheBallHigherUp
                     PROPERTIES TIMEOUT ${klv_settings_play_timeout})
# Each sweep plays all 118 celebration patterns through the goal scene
# (two minutes alone on a loaded machine).
set_tests_properties(DemoCelebrationSweep.ScorerBeforeTheGoal
                     DemoCelebrationSweep.ScorerOnAWing
                     DemoCelebrationSweep.ScorerNearACorner
                     PROPERTIES TIMEOUT ${klv_whole_match_timeout})
