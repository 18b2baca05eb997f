# The summary of the walk reads what the walks of the four editions wrote, so it runs after them.
set(walks "")
foreach(edition kx100_en kx100_ar kx200_en kx200_ar)
  list(APPEND walks "tour.WalkTour.OpensEveryPageAndDialogItReachesAndFindsAMakerForEveryTemplateType/${edition}")
endforeach()
set_tests_properties(tour.WalkCoverage.EveryTypeCodeOfTheFactoriesAndEveryDialogOfTheTemplatesIsReached
  PROPERTIES DEPENDS "${walks}")
