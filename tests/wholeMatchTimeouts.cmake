# Read by ctest after the discovered match tests: a whole match played
# twice needs a wider hang guard than the two minutes every other test
# gets, the more so on a loaded machine.
set_tests_properties(WholeMatchTest.TwoRunsWithOneSeedPlayTheSameMatch
                     WholeMatchTest.TheMatchKeepsItsRulesToFullTime
                     WholeMatchIncidents.EveryStoppageGoesBackToPlay
                     PROPERTIES TIMEOUT 600)
